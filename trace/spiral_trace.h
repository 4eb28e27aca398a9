#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "canvas/canvas.h"
#include "plot/pixel_point.h"
#include "plot/plot_frame.h"

namespace trace {

// The spiral traced on a canvas: what OK draws, the spiral tick, the end of
// a trace and what "Nové zadání" clears. Each call takes the canvas and the
// frame to draw in, as the picture has them at that moment.
class SpiralTrace {
 public:
  // The three numbers that define the plot, the trace's own: the window's
  // trace, a replay off screen and the page's each have theirs, and none
  // disturbs another.
  double TargetAngle = 0.0;   // t at which the trace stops: angle entry ÷ 100
  double CurrentAngle = 0.0;  // t of the last point drawn
  double CoefficientA = 0.0;  // the coefficient a as read

  SpiralTrace() = default;
  // A trace whose point stands at `currentAngle`: plot::StartAngle as the
  // window sets it when it first comes up.
  explicit SpiralTrace(double currentAngle) : CurrentAngle(currentAngle) {}

  // OK, once both entries are read: takes the target and the coefficient,
  // then draws the yellow axes and the red dashed asymptote over whatever
  // the canvas shows. The trace goes on from where CurrentAngle stands,
  // if the target lies beyond it.
  void Start(canvas::TCanvas& canvas, const plot::PlotFrame& frame, double target, double a);

  // Whether ticks have work: from a start with a positive target until the
  // tick that draws the last point, or until Clear.
  bool Tracing() const { return TargetAngle > 0 && !lastPointDrawn_; }

  // The spiral tick: one black two-pixel chord from the point at
  // CurrentAngle to the point one step further on. The tick that reaches
  // the target draws the last point and ends the trace. Does nothing
  // while there is no trace.
  void Tick(canvas::TCanvas& canvas, const plot::PlotFrame& frame);

  // The spiral tick without its drawing: the point moves one step on, and
  // the step that reaches the target ends the trace. For whatever follows
  // the point without a picture, such as its sound.
  void Advance();

  // Whether the next tick is the last one that can change the picture: it
  // ends the trace, or the point already rests on the origin for good, so
  // that every later tick only draws the dot there again.
  bool NextTickIsLastChange() const;

  // "Nové zadání": the plot back at rest and the frame's area of the
  // canvas white. The pen keeps what it had.
  void Clear(canvas::TCanvas& canvas, const plot::PlotFrame& frame);

 private:
  // The spiral's point for these numbers. A tick's chord begins where the
  // one before ended, so the point worked out last is kept: without an FPU
  // (the page) each point costs as much as the rest of the tick.
  plot::PixelPoint PointAt(const plot::PlotFrame& frame, double a, double t);

  struct KnownPoint {
    int32_t x0;
    int32_t y0;
    double a;
    double t;
    plot::PixelPoint point;
  };

  bool lastPointDrawn_ = false;
  std::optional<KnownPoint> lastPoint_;
};

// Told now and then how far a trace has come, from 0 to 1.
using TraceProgress = std::function<void(double done)>;

// How many ticks pass between two reports of progress: often enough for a
// display redrawn a few times a second, rarely enough to cost nothing.
inline constexpr uint64_t TicksPerReport = 4096;

// The spiral tick, as often as the 1 ms timer would call it, up to and
// including the last one that can change the picture: once the point
// rests on the origin for good, every later tick draws its dot there
// again, however many of them the target still asks for. Tells `progress`
// before every TicksPerReport-th tick how much of the way to the target the
// point has come. Returns how many ticks it took.
uint64_t RunToTheLastChange(SpiralTrace& trace, canvas::TCanvas& canvas,
                            const plot::PlotFrame& frame, const TraceProgress& progress = {});

}  // namespace trace
