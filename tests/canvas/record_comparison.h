#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/drawing_record.h"
#include "canvas/vector_picture.h"

namespace canvas::test {

// Paints what PaintVectors hands it onto the pixels of `area`, at 1:1 and
// without smoothing: a pixel takes the colour of the last shape that covers
// its centre, which is where a smoothing renderer leaves it at least half
// covered. Lines are stroked as SVG strokes them (caps, round joins, dashes
// measured along the line from its first point), areas filled by the
// nonzero rule. The same layout becomes SVG and PDF, so this is what those
// show, short of the smoothed edges.
class PixelPainter : public TVectorPainter {
 public:
  explicit PixelPainter(const TRect& area, TColor blank = clWhite);

  void Fill(const TRect& rect, TColor color) override;
  void Line(const TVectorLine& line) override;
  void Area(const TVectorArea& area) override;

  // Where nothing was painted, and outside the area: `blank`.
  TColor Pixel(int32_t x, int32_t y) const;

 private:
  // Calls `paint` for every pixel of the area whose centre lies in the box.
  template <typename Paint>
  void ForEachPixelIn(double left, double top, double right, double bottom, Paint paint);

  TRect area_;
  TColor blank_;
  std::vector<TColor> pixels_;
};

// A picture painted back from a record (PixelPainter, one pixel beyond the
// bitmap on every side) against the pixels the canvas painted, `expected`,
// inside the bitmap. An edge may fall a pixel either way: the canvas
// rounds each step to the nearest pixel, the record moves far ends to whole
// pixels, and a slanting edge crosses pixels it covers by half. So a pixel
// of another colour is within tolerance when each picture has the other's
// colour within one pixel of it, diagonally too (two edges that each move
// by a pixel may close a gap of one between them); beyond that the record
// shows something the bitmap does not, or misses something it shows.
// Beyond the bitmap's edge the canvas keeps no pixels, so there the record
// is taken to show what the bitmap would: a line that runs along the edge
// may cross it rows earlier or later after the slightest shift. How many
// pixels differ along the edges is for the caller to judge, against the
// drawing's extent.
struct RecordComparison {
  int64_t Differing = 0;     // pixels of another colour
  int64_t BeyondAPixel = 0;  // of those, the ones beyond tolerance
  TPoint FirstBeyond;        // the first of them in reading order, if any
  TColor BitmapColour;       // its colour in the bitmap
  TColor RecordColour;       // and painted back from the record
  // The columns or the rows, whichever are more, that hold a pixel of
  // another colour than the background: about how long the drawing is.
  int64_t DrawnExtent = 0;
};

RecordComparison ComparePainted(const PixelPainter& painted, int32_t width, int32_t height,
                                const std::function<TColor(int32_t x, int32_t y)>& expected,
                                TColor background);

// The whole record painted back against the bitmap it came from.
RecordComparison CompareRecordWithBitmap(const TDrawingRecord& record, const TCanvas& canvas);

}  // namespace canvas::test
