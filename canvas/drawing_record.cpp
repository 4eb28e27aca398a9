#include "canvas/drawing_record.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/dash_pattern.h"

namespace canvas {
namespace {

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// One limit of the Liang-Barsky clip: the part of the line where
// p * t <= q.
bool ClipAgainst(long double p, long double q, long double& first, long double& last) {
  if (p == 0) return q >= 0;
  const long double t = q / p;
  if (p < 0) {
    first = std::max(first, t);
  } else {
    last = std::min(last, t);
  }
  return first <= last;
}

TPoint PointAlong(TPoint from, TPoint to, long double t) {
  const long double x = from.X + t * (static_cast<long double>(to.X) - from.X);
  const long double y = from.Y + t * (static_cast<long double>(to.Y) - from.Y);
  return {ClampToInt32(std::llround(x)), ClampToInt32(std::llround(y))};
}

}  // namespace

TDrawingRecord::TDrawingRecord(int32_t width, int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

void TDrawingRecord::AddLine(const TStrokeStyle& style, TPoint from, TPoint to, int64_t dashPhase) {
  const std::optional<Reach> reach = WithinReach(from, to, style.Width);
  if (!reach) return;
  const int64_t endPhase = DashPattern::After(dashPhase, DashPattern::StepsOf(from, to));
  if (reach->skippedSteps == 0) {
    if (TRecordedStroke* stroke = StrokeContinuedBy(style, reach->from, dashPhase)) {
      if (reach->to != stroke->Points.back()) stroke->Points.push_back(reach->to);
      stroke->EndDashPhase = endPhase;
      return;
    }
  }
  shapes_.emplace_back(
      TRecordedStroke{.Style = style,
                      .DashPhase = DashPattern::After(dashPhase, reach->skippedSteps),
                      .EndDashPhase = endPhase,
                      .Points = {reach->from, reach->to}});
}

void TDrawingRecord::AddFill(const TRect& rect, TColor color) {
  if (rect.IsEmpty()) return;
  const bool wholeBitmap =
      rect.Left <= 0 && rect.Top <= 0 && rect.Right >= width_ && rect.Bottom >= height_;
  if (!wholeBitmap) {
    shapes_.emplace_back(TRecordedFill{rect, color});
    return;
  }
  background_ = color;
  // Swapped rather than cleared, so the memory goes back as well.
  std::vector<TRecordedShape>().swap(shapes_);
}

std::size_t TDrawingRecord::PointCount() const {
  std::size_t count = 0;
  for (const TRecordedShape& shape : shapes_) {
    if (const auto* stroke = std::get_if<TRecordedStroke>(&shape)) count += stroke->Points.size();
  }
  return count;
}

// The part of the line inside the bitmap's reach: the bitmap and one bitmap
// size on every side of it, or the pen's width less one where that is more.
// Far enough that a moved end shifts the line inside the bitmap by less than
// half a pixel, and that no square a wide pen stamps beyond it touches the
// bitmap: a square reaches about half the pen's width from its pixel.
std::optional<TDrawingRecord::Reach> TDrawingRecord::WithinReach(TPoint from, TPoint to,
                                                                 int32_t penWidth) const {
  const int64_t penReach = int64_t{penWidth} - 1;
  const int64_t aroundX = std::max(int64_t{width_}, penReach);
  const int64_t aroundY = std::max(int64_t{height_}, penReach);
  const auto left = static_cast<long double>(-aroundX);
  const auto right = static_cast<long double>(int64_t{width_} + aroundX);
  const auto top = static_cast<long double>(-aroundY);
  const auto bottom = static_cast<long double>(int64_t{height_} + aroundY);
  const long double dx = static_cast<long double>(to.X) - from.X;
  const long double dy = static_cast<long double>(to.Y) - from.Y;
  long double first = 0;
  long double last = 1;
  if (!ClipAgainst(-dx, from.X - left, first, last) ||
      !ClipAgainst(dx, right - from.X, first, last) ||
      !ClipAgainst(-dy, from.Y - top, first, last) ||
      !ClipAgainst(dy, bottom - from.Y, first, last)) {
    return std::nullopt;
  }
  const TPoint clippedFrom = first > 0 ? PointAlong(from, to, first) : from;
  const TPoint clippedTo = last < 1 ? PointAlong(from, to, last) : to;
  const bool xMajor = std::fabs(dx) >= std::fabs(dy);
  const int64_t skipped = xMajor ? std::llabs(int64_t{clippedFrom.X} - from.X)
                                 : std::llabs(int64_t{clippedFrom.Y} - from.Y);
  return Reach{clippedFrom, clippedTo, skipped};
}

// The last stroke, when the line carries it on: same style, starting at its
// last point and, for a dashed pen, with the pattern where the stroke left
// it.
TRecordedStroke* TDrawingRecord::StrokeContinuedBy(const TStrokeStyle& style, TPoint from,
                                                   int64_t dashPhase) {
  if (shapes_.empty()) return nullptr;
  auto* stroke = std::get_if<TRecordedStroke>(&shapes_.back());
  if (stroke == nullptr || stroke->Style != style || stroke->Points.back() != from) return nullptr;
  if (style.Dashed && stroke->EndDashPhase != dashPhase) return nullptr;
  return stroke;
}

}  // namespace canvas
