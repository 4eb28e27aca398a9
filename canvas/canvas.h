#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "canvas/colors.h"
#include "canvas/rect.h"

namespace canvas {

enum TPenStyle { psSolid, psDash };

struct SteppedLine;
struct SquareStamp;
struct LineAlignedBox;
class TDrawingRecord;

struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1;
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
};

// A bitmap of Width × Height pixels with a pen and a brush, drawn on with
// MoveTo/LineTo and FillRect. It starts all white with a black, solid,
// one-pixel pen and a white brush. Coordinates may lie anywhere in the
// 32-bit range; what falls outside the bitmap is clipped.
class TCanvas {
 public:
  TCanvas(int32_t width, int32_t height);

  TPen Pen;
  TBrush Brush;

  // Called after every drawing operation that changed pixels, with the
  // bounding rectangle of the changed pixels (never empty, always inside
  // the bitmap). The window uses it to repaint just that part.
  std::function<void(const TRect&)> OnChange;

  void MoveTo(int32_t x, int32_t y);
  // Draws from the pen position to (x, y) with the current pen, then moves
  // the pen position there. A one-pixel pen leaves out the end pixel; a
  // dashed one-pixel pen runs 18 pixels on and 6 off, counted from the last
  // MoveTo, with the gaps in the brush colour. Wider pens draw solid, ends
  // included.
  //
  // The one-pixel pen lights one pixel per column, or per row for lines
  // steeper than 45°, at the ideal line rounded to the nearest pixel; exact
  // halves round down (per column) or right (per row). A pen Width pixels
  // wide stamps a Width × Width square at each of those pixels, from
  // Width / 2 pixels left and up of it: the two-pixel pen covers x-1..x and
  // y-1..y. A zero-length line draws nothing with the one-pixel pen and one
  // square with a wider one.
  void LineTo(int32_t x, int32_t y);
  void FillRect(const TRect& rect);

  TPoint PenPos() const { return penPos_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // One pixel's colour; a position outside the bitmap reads as white.
  TColor Pixels(int32_t x, int32_t y) const;

  // Row-major 0xFFRRGGBB pixels, Width() per row, for the window to show.
  const uint32_t* Bits() const { return bits_.data(); }

  // From now on every fill and every line that changes pixels is added to
  // `record` as well (nullptr: to none), for the picture to leave the
  // program as vectors. The record must be as large as the bitmap and
  // outlive the canvas or the next call.
  void SetRecord(TDrawingRecord* record) { record_ = record; }

 private:
  // Internal drawing helpers, dash phase and clipping live in the .cpp.
  TRect DrawThinLine(const SteppedLine& line);
  TRect DrawWideLine(const SteppedLine& line);
  // Paints pixels first..last (both included) along the minor axis at one
  // major coordinate.
  void PaintMinorSpan(const SteppedLine& line, int64_t major, int64_t first, int64_t last,
                      uint32_t pixel);
  // The positions at which a stamp still touches the bitmap, in the line's
  // axes.
  LineAlignedBox BitmapBox(const SteppedLine& line, const SquareStamp& stamp) const;
  void ReportChange(const TRect& changed);
  void RecordLine(TPoint from, TPoint to, const TRect& changed) const;

  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> bits_;
  TPoint penPos_;
  int64_t dashPhase_ = 0;  // pixels of the dash pattern used since MoveTo
  TDrawingRecord* record_ = nullptr;
};

}  // namespace canvas
