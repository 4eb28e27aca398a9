#include "trace/spiral_trace.h"

#include "plot/constants.h"
#include "plot/geometry.h"
#include "plot/step_rule.h"

namespace trace {
namespace {

void DrawSegment(vcl::TCanvas& canvas, const plot::Segment& segment) {
  canvas.MoveTo(segment.from.x, segment.from.y);
  canvas.LineTo(segment.to.x, segment.to.y);
}

}  // namespace

void SpiralTrace::Start(vcl::TCanvas& canvas, const plot::PlotFrame& frame, double target,
                        double a) {
  numbers_.TargetAngle = target;
  numbers_.CoefficientA = a;
  lastPointDrawn_ = false;

  canvas.Brush.Color = vcl::clWhite;
  canvas.Pen.Color = vcl::clYellow;
  canvas.Pen.Width = 1;
  DrawSegment(canvas, plot::HorizontalAxis(frame));
  DrawSegment(canvas, plot::VerticalAxis(frame));
  canvas.Pen.Color = vcl::clRed;
  canvas.Pen.Style = vcl::psDash;
  DrawSegment(canvas, plot::AsymptoteSegment(frame, a));
  // The spiral tick relies on a solid pen.
  canvas.Pen.Style = vcl::psSolid;
}

void SpiralTrace::Tick(vcl::TCanvas& canvas, const plot::PlotFrame& frame) {
  if (!Tracing()) return;
  canvas.Pen.Color = vcl::clBlack;
  canvas.Pen.Width = 2;
  const double a = numbers_.CoefficientA;
  const plot::PixelPoint from = plot::SpiralPoint(frame, a, numbers_.CurrentAngle);
  canvas.MoveTo(from.x, from.y);
  const double before = numbers_.CurrentAngle;
  numbers_.CurrentAngle = plot::AdvanceAngle(before, numbers_.TargetAngle);
  const plot::PixelPoint to = plot::SpiralPoint(frame, a, numbers_.CurrentAngle);
  canvas.LineTo(to.x, to.y);
  // This tick drew the dot at the last point; every later one would only
  // draw it again. Far out, from 2^47 on, the step is lost in rounding and
  // the angle stays put short of the target: that point is the last one too.
  lastPointDrawn_ = !(before < numbers_.TargetAngle) || numbers_.CurrentAngle == before;
}

bool SpiralTrace::NextTickIsLastChange() const {
  if (!Tracing()) return false;
  const double current = numbers_.CurrentAngle;
  const double target = numbers_.TargetAngle;
  const bool endsTheTrace = !(current < target) || plot::AdvanceAngle(current, target) == current;
  return endsTheTrace || plot::SpiralRestsAtOrigin(numbers_.CoefficientA, current);
}

void SpiralTrace::Clear(vcl::TCanvas& canvas, const plot::PlotFrame& frame) {
  numbers_.TargetAngle = 0;
  numbers_.CurrentAngle = plot::StartAngle;
  numbers_.CoefficientA = 0;
  canvas.Brush.Color = vcl::clWhite;
  canvas.FillRect(vcl::Rect(0, 0, frame.W, frame.H));
}

}  // namespace trace
