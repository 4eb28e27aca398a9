#include "trace/spiral_trace.h"

#include <cstring>

#include "plot/constants.h"
#include "plot/geometry.h"
#include "plot/step_rule.h"

namespace trace {
namespace {

void DrawSegment(canvas::TCanvas& canvas, const plot::Segment& segment) {
  canvas.MoveTo(segment.from.x, segment.from.y);
  canvas.LineTo(segment.to.x, segment.to.y);
}

}  // namespace

void SpiralTrace::Start(canvas::TCanvas& canvas, const plot::PlotFrame& frame, double target,
                        double a) {
  TargetAngle = target;
  CoefficientA = a;
  lastPointDrawn_ = false;

  canvas.Brush.Color = canvas::clWhite;
  canvas.Pen.Color = canvas::clYellow;
  canvas.Pen.Width = 1;
  DrawSegment(canvas, plot::HorizontalAxis(frame));
  DrawSegment(canvas, plot::VerticalAxis(frame));
  canvas.Pen.Color = canvas::clRed;
  canvas.Pen.Style = canvas::psDash;
  DrawSegment(canvas, plot::AsymptoteSegment(frame, a));
  // The spiral tick relies on a solid pen.
  canvas.Pen.Style = canvas::psSolid;
}

void SpiralTrace::Tick(canvas::TCanvas& canvas, const plot::PlotFrame& frame) {
  if (!Tracing()) return;
  canvas.Pen.Color = canvas::clBlack;
  canvas.Pen.Width = 2;
  const double a = CoefficientA;
  const plot::PixelPoint from = PointAt(frame, a, CurrentAngle);
  canvas.MoveTo(from.x, from.y);
  Advance();
  const plot::PixelPoint to = PointAt(frame, a, CurrentAngle);
  canvas.LineTo(to.x, to.y);
}

plot::PixelPoint SpiralTrace::PointAt(const plot::PlotFrame& frame, double a, double t) {
  // Compared bit for bit: 0 and −0, equal as numbers, are different
  // points, and a NaN is never taken for an earlier one.
  const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  if (lastPoint_ && lastPoint_->x0 == frame.x0 && lastPoint_->y0 == frame.y0 &&
      same(lastPoint_->a, a) && same(lastPoint_->t, t))
    return lastPoint_->point;
  const plot::PixelPoint point = plot::SpiralPoint(frame, a, t);
  lastPoint_ = KnownPoint{frame.x0, frame.y0, a, t, point};
  return point;
}

void SpiralTrace::Advance() {
  const double before = CurrentAngle;
  CurrentAngle = plot::AdvanceAngle(before, TargetAngle);
  // This step drew the dot at the last point; every later one would only
  // draw it again. Far out, from 2^47 on, the step is lost in rounding and
  // the angle stays put short of the target: that point is the last one too.
  lastPointDrawn_ = !(before < TargetAngle) || CurrentAngle == before;
}

bool SpiralTrace::NextTickIsLastChange() const {
  if (!Tracing()) return false;
  const double current = CurrentAngle;
  const double target = TargetAngle;
  const bool endsTheTrace = !(current < target) || plot::AdvanceAngle(current, target) == current;
  return endsTheTrace || plot::SpiralRestsAtOrigin(CoefficientA, current);
}

void SpiralTrace::Clear(canvas::TCanvas& canvas, const plot::PlotFrame& frame) {
  TargetAngle = 0;
  CurrentAngle = plot::StartAngle;
  CoefficientA = 0;
  canvas.Brush.Color = canvas::clWhite;
  canvas.FillRect(canvas::Rect(0, 0, frame.W, frame.H));
}

uint64_t RunToTheLastChange(SpiralTrace& trace, canvas::TCanvas& canvas,
                            const plot::PlotFrame& frame, const TraceProgress& progress) {
  const double start = trace.CurrentAngle;
  const double span = trace.TargetAngle - start;
  uint64_t ticks = 0;
  while (trace.Tracing()) {
    if (progress && ticks % TicksPerReport == 0 && span > 0) {
      progress((trace.CurrentAngle - start) / span);
    }
    const bool lastChange = trace.NextTickIsLastChange();
    trace.Tick(canvas, frame);
    ++ticks;
    if (lastChange) break;
  }
  return ticks;
}

}  // namespace trace
