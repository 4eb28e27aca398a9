#include "canvas/vector_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/dash_pattern.h"
#include "canvas/square_stamp.h"

namespace vcl {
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

// Each segment's dashes run from the back edge of its first pixel, so that
// 18 pixels along the major axis are one dash, as on the canvas.
void PaintDashes(const TRecordedStroke& stroke, TVectorPainter& painter) {
  int64_t phase = stroke.DashPhase;
  for (std::size_t i = 0; i + 1 < stroke.Points.size(); ++i) {
    const TPoint from = stroke.Points[i];
    const TPoint to = stroke.Points[i + 1];
    const int64_t steps = DashPattern::StepsOf(from, to);
    if (steps == 0) continue;
    const TVectorPoint step = StepAlong(from, to);
    const double stretch = std::hypot(step.X, step.Y);
    const TVectorPoint ends[] = {Minus(CentreOf(from, 0.5), step, 0.5),
                                 Minus(CentreOf(to, 0.5), step, 0.5)};
    painter.Line({.Points = ends,
                  .Color = stroke.Style.Color,
                  .Width = 1,
                  .Cap = TLineCap::Butt,
                  .DashOn = DashPattern::On * stretch,
                  .DashOff = DashPattern::Off * stretch,
                  .DashOffset = static_cast<double>(phase) * stretch});
    phase = DashPattern::After(phase, steps);
  }
}

void PaintStroke(const TRecordedStroke& stroke, TVectorPainter& painter) {
  const TStrokeStyle& style = stroke.Style;
  const std::vector<TVectorPoint> centres = CentreLine(stroke);
  if (centres.size() < 2) {
    // A dot: the pen's square at the one pixel it lit.
    const bool inGap = style.Dashed && !DashPattern::IsOn(stroke.DashPhase);
    painter.Fill(StampAt(centres.front(), style.Width), inGap ? style.GapColor : style.Color);
    return;
  }
  // Dashes go over a line in the gap colour, as the canvas paints the gaps.
  painter.Line({.Points = centres,
                .Color = style.Dashed ? style.GapColor : style.Color,
                .Width = static_cast<double>(style.Width),
                .Cap = TLineCap::Square});
  if (style.Dashed) PaintDashes(stroke, painter);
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

}  // namespace vcl
