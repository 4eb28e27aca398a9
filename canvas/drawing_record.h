#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "canvas/colors.h"
#include "canvas/rect.h"

namespace canvas {

// How a recorded line was drawn. Width is at least 1; only the one-pixel
// pen draws dashes, with its gaps in the brush colour of the moment.
struct TStrokeStyle {
  TColor Color;
  int32_t Width = 1;
  bool Dashed = false;
  TColor GapColor;  // only when Dashed

  friend bool operator==(const TStrokeStyle&, const TStrokeStyle&) = default;
};

// Lines drawn one after another in one style, each from where the last one
// ended: a polyline through Points (at least two; the first two may be the
// same point, a dot of a wide pen). DashPhase is how many pixels of the dash
// pattern were used up before the first point, EndDashPhase after the last.
struct TRecordedStroke {
  TStrokeStyle Style;
  int64_t DashPhase = 0;
  int64_t EndDashPhase = 0;
  std::vector<TPoint> Points;
};

// A rectangle filled with a brush, inside the bitmap.
struct TRecordedFill {
  TRect Rect;
  TColor Color;
};

using TRecordedShape = std::variant<TRecordedStroke, TRecordedFill>;

// What was drawn on a canvas since its bitmap was last filled whole, kept as
// vectors so that the picture can leave the program at any size: the colour
// of that fill, then every fill and line in drawing order. The canvas adds
// what it draws (TCanvas::SetRecord); a line that changed no pixel is left
// out, so the record holds only what the bitmap shows.
//
// A line that continues from the end of the last one in the same style
// extends that polyline by one point, and by nothing when it ends where it
// started; one tick of the trace thus costs one point (8 bytes, or up to 16
// while the vector has spare room) when it moves to another pixel, and
// nothing when it stays on the same one. The whole record is released when
// the bitmap is filled whole again.
class TDrawingRecord {
 public:
  TDrawingRecord(int32_t width, int32_t height);

  // A line from `from` to `to`, `dashPhase` pixels into the dash pattern.
  // Ends far beyond the bitmap are moved along the line to the edge of its
  // reach (one bitmap size around it, or as far as the pen is wide), so a
  // vector renderer never meets a coordinate of a billion pixels; what
  // shows inside the bitmap moves by less than half a pixel.
  void AddLine(const TStrokeStyle& style, TPoint from, TPoint to, int64_t dashPhase);
  // A fill inside the bitmap. One that covers the whole bitmap starts the
  // record afresh with its colour as the background.
  void AddFill(const TRect& rect, TColor color);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TColor Background() const { return background_; }
  const std::vector<TRecordedShape>& Shapes() const { return shapes_; }

  // The points held by every stroke: what the record costs besides a few
  // bytes per shape.
  std::size_t PointCount() const;

 private:
  struct Reach {
    TPoint from;
    TPoint to;
    int64_t skippedSteps;  // major-axis pixels cut off before `from`
  };
  std::optional<Reach> WithinReach(TPoint from, TPoint to, int32_t penWidth) const;
  TRecordedStroke* StrokeContinuedBy(const TStrokeStyle& style, TPoint from, int64_t dashPhase);

  int32_t width_;
  int32_t height_;
  TColor background_ = clWhite;
  std::vector<TRecordedShape> shapes_;
};

}  // namespace canvas
