#pragma once

#include "canvas/canvas.h"
#include "plot/plot_frame.h"

namespace trace {

// The three numbers a trace works on. The window's are the process-wide
// ones every handler sees; a trace replayed off screen has numbers of its
// own, so it never disturbs the window's.
struct PlotNumbers {
  double& TargetAngle;
  double& CurrentAngle;
  double& CoefficientA;
};

// The spiral traced on a canvas: what OK draws, the spiral tick, the end of
// a trace and what "Nové zadání" clears. Each call takes the canvas and the
// frame to draw in, as the picture has them at that moment.
class SpiralTrace {
 public:
  explicit SpiralTrace(PlotNumbers numbers) : numbers_(numbers) {}

  // OK, once both entries are read: takes the target and the coefficient,
  // then draws the yellow axes and the red dashed asymptote over whatever
  // the canvas shows. The trace goes on from where CurrentAngle stands,
  // if the target lies beyond it.
  void Start(vcl::TCanvas& canvas, const plot::PlotFrame& frame, double target, double a);

  // Whether ticks have work: from a start with a positive target until the
  // tick that draws the last point, or until Clear.
  bool Tracing() const { return numbers_.TargetAngle > 0 && !lastPointDrawn_; }

  // The spiral tick: one black two-pixel chord from the point at
  // CurrentAngle to the point one step further on. The tick that reaches
  // the target draws the last point and ends the trace. Does nothing
  // while there is no trace.
  void Tick(vcl::TCanvas& canvas, const plot::PlotFrame& frame);

  // Whether the next tick is the last one that can change the picture: it
  // ends the trace, or the point already rests on the origin for good, so
  // that every later tick only draws the dot there again.
  bool NextTickIsLastChange() const;

  // "Nové zadání": the plot back at rest and the frame's area of the
  // canvas white. The pen keeps what it had.
  void Clear(vcl::TCanvas& canvas, const plot::PlotFrame& frame);

 private:
  PlotNumbers numbers_;
  bool lastPointDrawn_ = false;
};

}  // namespace trace
