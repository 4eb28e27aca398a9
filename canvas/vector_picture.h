#pragma once

#include <cstddef>
#include <span>

#include "canvas/colors.h"
#include "canvas/drawing_record.h"
#include "canvas/rect.h"

namespace canvas {

// A point of the picture in continuous coordinates: pixel (x, y) covers
// x..x+1 and y..y+1.
struct TVectorPoint {
  double X = 0;
  double Y = 0;

  friend bool operator==(const TVectorPoint&, const TVectorPoint&) = default;
};

enum class TLineCap { Butt, Square };

// One polyline as a vector renderer strokes it, with round joins. Dashes,
// when DashOn is not 0, are measured along the line from its first point.
struct TVectorLine {
  std::span<const TVectorPoint> Points;  // at least two, no two in a row the same
  TColor Color;
  double Width = 1;
  TLineCap Cap = TLineCap::Butt;
  double DashOn = 0;
  double DashOff = 0;
  double DashOffset = 0;
};

// Polygons filled together as one area, their union. Each goes round the
// same way, so the nonzero rule fills their overlaps once and a renderer
// that smooths edges leaves no seam between them.
struct TVectorArea {
  std::span<const TVectorPoint> Corners;      // every polygon's corners, one polygon after another
  std::span<const std::size_t> CornerCounts;  // how many of them each polygon has, three or more
  TColor Color;
};

// What a vector format does with the picture's pieces: the SVG writer and
// the painter that prints both implement it, so both draw the same vectors.
class TVectorPainter {
 public:
  virtual ~TVectorPainter() = default;
  // A rectangle of whole pixels, filled.
  virtual void Fill(const TRect& rect, TColor color) = 0;
  virtual void Line(const TVectorLine& line) = 0;
  virtual void Area(const TVectorArea& area) = 0;
};

// Hands the recorded picture to `painter` in drawing order, laid out to
// cover the pixels the canvas painted: the background over the whole
// bitmap, then each fill and each stroke.
//
// A pen of odd width is centred on its pixels and one of even width on the
// pixel corner its square leans back to, so the two-pixel spiral keeps the
// traced points as they are and one-pixel lines run through pixel centres.
// Lines get square caps, as the canvas paints both end pixels (or stamps
// its square there); the one-pixel pen leaves out the last pixel of a
// chain, so its line stops one pixel short. A line that lit a single pixel
// or square is that square, filled.
//
// Pens of three pixels and more are areas instead: for each segment the
// ground the canvas's squares cover along it, the squares at both ends and
// a band between them (a rectangle along the axes). Across a diagonal that
// band is about 1.4 times as wide as a stroke of the pen's width would be;
// the one- and two-pixel pens lose less than a pixel to the difference,
// wider pens more.
//
// A dashed stroke is drawn segment by segment, each in its gap colour
// first, then its dashes: the canvas counts its 18 on and 6 off along the
// major axis from the first pixel's back edge, so each segment's dashes
// are stretched by its length per major step and start where the pattern
// stood. A segment that runs back over an earlier one thus covers it with
// its gaps too, as on the canvas.
void PaintVectors(const TDrawingRecord& record, TVectorPainter& painter);

}  // namespace canvas
