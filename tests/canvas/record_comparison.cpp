/*
 * Paints a drawing record back into pixels and measures how far the result departs from what the
 * canvas painted. PaintVectors hands shapes to a PixelPainter, whose Fill, Line and Area clip a
 * box around the shape to the painter's area and overwrite the pixels whose centres are covered,
 * so the order of calls decides what stays visible. ComparePainted then reads the finished pixels
 * through Pixel, so painting must be complete before it runs.
 */
#include "record_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace canvas::test {
namespace {

struct Vector2 {
  double X;
  double Y;
};

Vector2 Between(TVectorPoint from, TVectorPoint to) { return {to.X - from.X, to.Y - from.Y}; }
double Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
// Positive when b points to the +Y side of a: (1, 0) with (0, 1) gives 1. WindingAround relies on
// this sign.
double Cross(Vector2 a, Vector2 b) { return a.X * b.Y - a.Y * b.X; }

// Whether `position`, a distance along a dashed line, lies on a dash or
// within `capReach` of one.
bool OnADash(const TVectorLine& line, double position, double capReach) {
  const double period = line.DashOn + line.DashOff;
  double inPattern = std::fmod(position + line.DashOffset, period);
  // fmod keeps the sign of its dividend, and a square cap allows positions before the line's
  // start. With dashes of 18 and gaps of 6, position -0.5 becomes 23.5, which is on a dash only if
  // capReach is at least 0.5.
  if (inPattern < 0) inPattern += period;
  return inPattern <= line.DashOn + capReach || inPattern >= period - capReach;
}

// Whether the stroke of `line` covers `point`: a band of the line's width
// along each segment, the caps at both ends, a round join at every inner
// point, and for a dashed line only what lies on its dashes.
bool StrokeCovers(const TVectorLine& line, TVectorPoint point) {
  const double half = line.Width / 2;
  const double capReach = line.Cap == TLineCap::Square ? half : 0;
  const bool dashed = line.DashOn > 0;
  // The line needs at least one point, as the unsigned subtraction would wrap on none.
  const std::size_t segments = line.Points.size() - 1;
  double travelled = 0;
  for (std::size_t i = 0; i < segments; ++i) {
    const TVectorPoint from = line.Points[i];
    const Vector2 along = Between(from, line.Points[i + 1]);
    const double length = std::hypot(along.X, along.Y);
    const Vector2 toPoint = Between(from, point);
    // Two equal points in a row give 0 / 0 here, and NaN fails the comparisons in inBand, so such
    // a segment has no band of its own.
    const double ahead = Dot(toPoint, along) / length;
    const double aside = std::fabs(Cross(along, toPoint)) / length;
    const double first = i == 0 ? -capReach : 0;
    const double last = i + 1 == segments ? length + capReach : length;
    const bool inBand = aside <= half && first <= ahead && ahead <= last;
    if (inBand && (!dashed || OnADash(line, travelled + ahead, capReach))) return true;
    travelled += length;
    const bool innerPoint = i + 1 < segments;
    // travelled already includes this segment, so it is the corner's own place in the dash
    // pattern; a corner that falls in a gap gets no join.
    if (innerPoint && (!dashed || OnADash(line, travelled, 0))) {
      const Vector2 fromJoin = Between(line.Points[i + 1], point);
      if (std::hypot(fromJoin.X, fromJoin.Y) <= half) return true;
    }
  }
  return false;
}

// The winding number of all the area's polygons around `point`.
int WindingAround(const TVectorArea& area, TVectorPoint point) {
  int winding = 0;
  std::size_t first = 0;
  for (const std::size_t count : area.CornerCounts) {
    for (std::size_t i = 0; i < count; ++i) {
      const TVectorPoint from = area.Corners[first + i];
      const TVectorPoint to = area.Corners[first + (i + 1) % count];
      const double side = Cross(Between(from, to), Between(from, point));
      // An edge counts its end of smaller Y but not the other, so a corner level with the point is
      // not counted twice. For the square (0,0), (4,0), (4,4), (0,4) and the point (2,2), the edge
      // at x = 4 has side 8 and adds one; the edge at x = 0 also has side 8 but runs towards
      // smaller Y, so it subtracts nothing and the winding is 1.
      if (from.Y <= point.Y) {
        if (to.Y > point.Y && side > 0) ++winding;
      } else if (to.Y <= point.Y && side < 0) {
        --winding;
      }
    }
    first += count;
  }
  return winding;
}

std::size_t PixelCount(const TRect& area) {
  if (area.IsEmpty()) return 0;
  return static_cast<std::size_t>(area.Right - area.Left) *
         static_cast<std::size_t>(area.Bottom - area.Top);
}

// The smallest box holding every point; there is at least one.
struct Box {
  double left, top, right, bottom;
};

Box BoxAround(std::span<const TVectorPoint> points) {
  Box box{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const TVectorPoint& point : points) {
    box.left = std::min(box.left, point.X);
    box.right = std::max(box.right, point.X);
    box.top = std::min(box.top, point.Y);
    box.bottom = std::max(box.bottom, point.Y);
  }
  return box;
}

}  // namespace

PixelPainter::PixelPainter(const TRect& area, TColor blank)
    : area_(area), blank_(blank), pixels_(PixelCount(area), blank) {}

TColor PixelPainter::Pixel(int32_t x, int32_t y) const {
  if (x < area_.Left || x >= area_.Right || y < area_.Top || y >= area_.Bottom) return blank_;
  return pixels_[static_cast<std::size_t>(y - area_.Top) *
                     static_cast<std::size_t>(area_.Right - area_.Left) +
                 static_cast<std::size_t>(x - area_.Left)];
}

template <typename Paint>
void PixelPainter::ForEachPixelIn(double left, double top, double right, double bottom,
                                  Paint paint) {
  if (area_.IsEmpty()) return;
  // Pixel x has its centre at x + 0.5; the box may reach far beyond the
  // area, and past the 32-bit range.
  const auto first = [](double low, int32_t from, int32_t to) {
    // Clamped as a double, because converting one outside the int32_t range is undefined. A box
    // from 2 to 8 gives ceil(1.5) = 2 here and floor(7.5) = 7 in last, both inclusive.
    return static_cast<int32_t>(std::clamp(std::ceil(low - 0.5), 1.0 * from, 1.0 * to));
  };
  const auto last = [](double high, int32_t from, int32_t to) {
    // The range sits one lower than in first, so a box wholly before the area yields from - 1 and
    // one wholly after it starts at `to`; either way the loop is empty.
    return static_cast<int32_t>(std::clamp(std::floor(high - 0.5), from - 1.0, to - 1.0));
  };
  const int32_t firstX = first(left, area_.Left, area_.Right);
  const int32_t lastX = last(right, area_.Left, area_.Right);
  const int32_t lastY = last(bottom, area_.Top, area_.Bottom);
  for (int32_t y = first(top, area_.Top, area_.Bottom); y <= lastY; ++y) {
    for (int32_t x = firstX; x <= lastX; ++x) {
      TColor& pixel = pixels_[static_cast<std::size_t>(y - area_.Top) *
                                  static_cast<std::size_t>(area_.Right - area_.Left) +
                              static_cast<std::size_t>(x - area_.Left)];
      paint(pixel, TVectorPoint{x + 0.5, y + 0.5});
    }
  }
}

void PixelPainter::Fill(const TRect& rect, TColor color) {
  // Centres never fall on a whole-number edge, so the rectangle's right and bottom stay exclusive:
  // Rect(1, 1, 4, 4) paints pixels 1 to 3 each way.
  ForEachPixelIn(rect.Left, rect.Top, rect.Right, rect.Bottom,
                 [&](TColor& pixel, TVectorPoint) { pixel = color; });
}

void PixelPainter::Line(const TVectorLine& line) {
  const Box box = BoxAround(line.Points);
  // A square cap's corner lies half the width times the square root of 2
  // beyond the end.
  const double reach = line.Width;
  ForEachPixelIn(box.left - reach, box.top - reach, box.right + reach, box.bottom + reach,
                 [&](TColor& pixel, TVectorPoint centre) {
                   if (StrokeCovers(line, centre)) pixel = line.Color;
                 });
}

void PixelPainter::Area(const TVectorArea& area) {
  // BoxAround reads the first corner, so it cannot take an empty list.
  if (area.Corners.empty()) return;
  const Box box = BoxAround(area.Corners);
  ForEachPixelIn(box.left, box.top, box.right, box.bottom, [&](TColor& pixel, TVectorPoint centre) {
    if (WindingAround(area, centre) != 0) pixel = area.Color;
  });
}

namespace {

// Whether the pixel itself or one of its eight neighbours has the colour.
template <typename Picture>
bool ColourWithinAPixel(const Picture& picture, int32_t x, int32_t y, TColor color) {
  for (int32_t row = y - 1; row <= y + 1; ++row)
    for (int32_t column = x - 1; column <= x + 1; ++column)
      if (picture.Has(column, row, color)) return true;
  return false;
}

// The canvas's pixels inside the bitmap; beyond its edge any colour may
// be, as the canvas keeps none there.
struct BitmapPicture {
  int32_t width;
  int32_t height;
  // Held by reference, so the function must outlive this picture.
  const std::function<TColor(int32_t, int32_t)>& pixels;
  bool Has(int32_t x, int32_t y, TColor color) const {
    const bool inside = x >= 0 && x < width && y >= 0 && y < height;
    return !inside || pixels(x, y) == color;
  }
};

// The record painted back, beyond the edge as well.
struct PaintedPicture {
  const PixelPainter& painted;
  bool Has(int32_t x, int32_t y, TColor color) const { return painted.Pixel(x, y) == color; }
};

}  // namespace

RecordComparison ComparePainted(const PixelPainter& painted, int32_t width, int32_t height,
                                const std::function<TColor(int32_t x, int32_t y)>& expected,
                                TColor background) {
  const BitmapPicture bitmap{width, height, expected};
  const PaintedPicture record{painted};
  RecordComparison comparison;
  // A negative size would turn into a huge size_t, hence the floor of zero.
  std::vector<bool> drawnColumns(static_cast<std::size_t>(std::max(width, 0)));
  std::vector<bool> drawnRows(static_cast<std::size_t>(std::max(height, 0)));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const TColor wanted = expected(x, y);
      const TColor actual = painted.Pixel(x, y);
      // Marked before matching pixels are skipped, so the extent measures what the bitmap shows
      // whether or not the record agrees.
      if (wanted != background) {
        drawnColumns[static_cast<std::size_t>(x)] = true;
        drawnRows[static_cast<std::size_t>(y)] = true;
      }
      if (actual == wanted) continue;
      ++comparison.Differing;
      // Take a one-pixel black line on white in row 10 that the record has in row 11: a pixel in
      // row 10 finds black one row down in the record and white one row up in the bitmap, so it is
      // tolerated. With the record's line in row 12, rows 9 to 11 of the record hold no black and
      // the pixel counts as beyond.
      if (ColourWithinAPixel(record, x, y, wanted) && ColourWithinAPixel(bitmap, x, y, actual))
        continue;
      if (comparison.BeyondAPixel++ == 0) {
        comparison.FirstBeyond = {x, y};
        comparison.BitmapColour = wanted;
        comparison.RecordColour = actual;
      }
    }
  }
  comparison.DrawnExtent = std::max(std::count(drawnColumns.begin(), drawnColumns.end(), true),
                                    std::count(drawnRows.begin(), drawnRows.end(), true));
  return comparison;
}

RecordComparison CompareRecordWithBitmap(const TDrawingRecord& record, const TCanvas& canvas) {
  // The extra pixel on each side keeps what the record paints just past the bitmap's edge, where
  // ColourWithinAPixel looks for border pixels.
  PixelPainter painted(Rect(-1, -1, record.Width() + 1, record.Height() + 1));
  PaintVectors(record, painted);
  return ComparePainted(
      painted, canvas.Width(), canvas.Height(),
      [&](int32_t x, int32_t y) { return canvas.Pixels(x, y); }, record.Background());
}

}  // namespace canvas::test
