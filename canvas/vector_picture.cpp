#include "canvas/vector_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "canvas/dash_pattern.h"
#include "canvas/square_stamp.h"

namespace canvas {
namespace {

// Where a pen's pixels are centred, relative to the pixel it stands on.
double PenCentreOffset(int32_t width) { return width % 2 == 1 ? 0.5 : 0.0; }

TVectorPoint CentreOf(TPoint point, double offset) { return {point.X + offset, point.Y + offset}; }

// One pixel along the line from `from` to `to` (its major axis advances by
// one), in vector units.
TVectorPoint StepAlong(TPoint from, TPoint to) {
  const auto steps = static_cast<double>(DashPattern::StepsOf(from, to));
  return {(to.X - from.X) / steps, (to.Y - from.Y) / steps};
}

TVectorPoint Minus(TVectorPoint point, TVectorPoint step, double times) {
  return {point.X - times * step.X, point.Y - times * step.Y};
}

void AppendUnlessRepeated(std::vector<TVectorPoint>& points, TVectorPoint point) {
  if (points.empty() || points.back() != point) points.push_back(point);
}

// The centre line of a stroke. The one-pixel pen leaves out the last pixel
// of a chain, so its line ends one pixel short, at the centre of the last
// pixel it lit; square caps then reach the outer edges of both end pixels.
std::vector<TVectorPoint> CentreLine(const TRecordedStroke& stroke) {
  const std::vector<TPoint>& points = stroke.Points;
  const double offset = PenCentreOffset(stroke.Style.Width);
  std::vector<TVectorPoint> centres;
  centres.reserve(points.size());
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    AppendUnlessRepeated(centres, CentreOf(points[i], offset));
  TVectorPoint last = CentreOf(points.back(), offset);
  const TPoint beforeLast = points[points.size() - 2];
  if (stroke.Style.Width == 1 && beforeLast != points.back())
    last = Minus(last, StepAlong(beforeLast, points.back()), 1);
  AppendUnlessRepeated(centres, last);
  return centres;
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The square a pen stamps at one point, as the canvas stamps it.
TRect StampAt(TVectorPoint centre, int32_t width) {
  const SquareStamp stamp = SquareStamp::ForWidth(width);
  const auto left = static_cast<int64_t>(std::floor(centre.X)) - stamp.Before;
  const auto top = static_cast<int64_t>(std::floor(centre.Y)) - stamp.Before;
  return Rect(ClampToInt32(left), ClampToInt32(top), ClampToInt32(left + width),
              ClampToInt32(top + width));
}

// The dashed pen, segment by segment as the canvas paints it, so that a
// segment that runs back over an earlier one covers it with its gaps as
// well as its dashes. Each segment is a line in the gap colour over the
// pixels it lit (all but the last), then its dashes from the back edge of
// its first pixel, so that 18 pixels along the major axis are one dash;
// a segment of one pixel is that pixel, filled.
void PaintDashedStroke(const TRecordedStroke& stroke, TVectorPainter& painter) {
  const TStrokeStyle& style = stroke.Style;
  int64_t phase = stroke.DashPhase;
  for (std::size_t i = 0; i + 1 < stroke.Points.size(); ++i) {
    const TPoint from = stroke.Points[i];
    const TPoint to = stroke.Points[i + 1];
    const int64_t steps = DashPattern::StepsOf(from, to);
    if (steps == 0) continue;
    const TVectorPoint first = CentreOf(from, 0.5);
    if (steps == 1) {
      painter.Fill(StampAt(first, 1), DashPattern::IsOn(phase) ? style.Color : style.GapColor);
    } else {
      const TVectorPoint step = StepAlong(from, to);
      const TVectorPoint lit[] = {first, Minus(CentreOf(to, 0.5), step, 1)};
      painter.Line({.Points = lit, .Color = style.GapColor, .Width = 1, .Cap = TLineCap::Square});
      const double stretch = std::hypot(step.X, step.Y);
      const TVectorPoint ends[] = {Minus(first, step, 0.5), Minus(CentreOf(to, 0.5), step, 0.5)};
      painter.Line({.Points = ends,
                    .Color = style.Color,
                    .Width = 1,
                    .Cap = TLineCap::Butt,
                    .DashOn = DashPattern::On * stretch,
                    .DashOff = DashPattern::Off * stretch,
                    .DashOffset = static_cast<double>(phase) * stretch});
    }
    phase = DashPattern::After(phase, steps);
  }
}

// The ground the canvas covers with a wide pen from one centre to the next:
// the pen's square at both ends and the band between them. The hull of the
// two squares would be too wide: the squares stamped along the way form a
// staircase on either slanting side, and the hull runs along its outer
// corners, half a pixel outside it along a diagonal. So each slanting side
// runs halfway between the staircase's outer and inner corners instead,
// half the slope inside the hull, and meets the end squares at a small
// notch. Along an axis the band is the rectangle the squares make.
void AppendStampedBand(TVectorPoint from, TVectorPoint to, double half,
                       std::vector<TVectorPoint>& corners, std::vector<std::size_t>& counts) {
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const bool xMajor = std::fabs(dx) >= std::fabs(dy);
  const double slope = xMajor ? std::fabs(dy / dx) : std::fabs(dx / dy);
  const double inside = slope / 2;
  // Offsets from the start or the end along the major and the minor axis,
  // for a line that goes forward along both.
  struct Corner {
    bool atEnd;
    double along;
    double across;
  };
  const Corner band[] = {
      {false, -half, -half},     {false, half, -half},         {false, half, inside - half},
      {true, half - 0.5, -half}, {true, half, -half},          {true, half, half},
      {true, -half, half},       {true, -half, half - inside}, {false, 0.5 - half, half},
      {false, -half, half},
  };
  const Corner rectangle[] = {
      {false, -half, -half}, {true, half, -half}, {true, half, half}, {false, -half, half}};
  const double alongX = dx >= 0 ? 1 : -1;
  const double alongY = dy >= 0 ? 1 : -1;
  const std::size_t first = corners.size();
  for (const Corner& corner : slope == 0 ? std::span<const Corner>(rectangle) : band) {
    const TVectorPoint base = corner.atEnd ? to : from;
    const double offsetX = xMajor ? corner.along : corner.across;
    const double offsetY = xMajor ? corner.across : corner.along;
    corners.push_back({base.X + alongX * offsetX, base.Y + alongY * offsetY});
  }
  // Each mirroring (swapping the axes, or running backwards along one)
  // turns the corners round the other way.
  const bool mirrored = ((!xMajor) != (alongX < 0)) != (alongY < 0);
  if (mirrored) std::reverse(corners.begin() + static_cast<std::ptrdiff_t>(first), corners.end());
  counts.push_back(corners.size() - first);
}

// A wide pen as one area, the union of its segments' bands.
void PaintWideStroke(const std::vector<TVectorPoint>& centres, const TStrokeStyle& style,
                     TVectorPainter& painter) {
  const double half = style.Width / 2.0;
  std::vector<TVectorPoint> corners;
  std::vector<std::size_t> counts;
  corners.reserve(10 * (centres.size() - 1));
  counts.reserve(centres.size() - 1);
  for (std::size_t i = 0; i + 1 < centres.size(); ++i)
    AppendStampedBand(centres[i], centres[i + 1], half, corners, counts);
  painter.Area({.Corners = corners, .CornerCounts = counts, .Color = style.Color});
}

void PaintStroke(const TRecordedStroke& stroke, TVectorPainter& painter) {
  const TStrokeStyle& style = stroke.Style;
  if (style.Dashed) {
    PaintDashedStroke(stroke, painter);
    return;
  }
  const std::vector<TVectorPoint> centres = CentreLine(stroke);
  if (centres.size() < 2) {
    // A dot: the pen's square at the one pixel it lit.
    painter.Fill(StampAt(centres.front(), style.Width), style.Color);
    return;
  }
  if (style.Width > 2) {
    PaintWideStroke(centres, style, painter);
    return;
  }
  painter.Line({.Points = centres,
                .Color = style.Color,
                .Width = static_cast<double>(style.Width),
                .Cap = TLineCap::Square});
}

struct ShapePainter {
  TVectorPainter& painter;
  void operator()(const TRecordedFill& fill) const { painter.Fill(fill.Rect, fill.Color); }
  void operator()(const TRecordedStroke& stroke) const { PaintStroke(stroke, painter); }
};

}  // namespace

void PaintVectors(const TDrawingRecord& record, TVectorPainter& painter) {
  painter.Fill(Rect(0, 0, record.Width(), record.Height()), record.Background());
  for (const TRecordedShape& shape : record.Shapes()) std::visit(ShapePainter{painter}, shape);
}

}  // namespace canvas
