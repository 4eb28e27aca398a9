#include "animation/trace_animation.h"

#include <algorithm>
#include <vector>

#include "animation/frame_schedule.h"
#include "animation/gif_writer.h"
#include "canvas/canvas.h"
#include "canvas/changed_area.h"
#include "plot/constants.h"
#include "plot/plot_frame.h"
#include "trace/long_work.h"
#include "trace/spiral_trace.h"

namespace animation {
namespace {

constexpr int FrameHundredths = int(FrameMilliseconds / 10);
// The trace is walked twice: once to find where it last changes the
// picture, once to make the frames. Progress is told in halves.
constexpr double FirstWalkShare = 0.5;

// The trace replayed on a canvas of its own, from the picture right after
// OK, with what it changes since it was last asked: a tick repaints pixels
// that are black already, at the least where its chord starts, and only a
// pixel of another colour counts as a change.
class Replay {
 public:
  explicit Replay(const TraceRoad& road)
      : canvas_(road.width, road.height), frame_(road.width, road.height) {
    trace_.Start(canvas_, frame_, road.targetAngle, road.coefficientA);
    shown_.assign(canvas_.Bits(), canvas_.Bits() + size_t(road.width) * size_t(road.height));
    canvas_.OnChange = [this](const canvas::TRect& area) { painted_.Include(area); };
  }
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  const canvas::TCanvas& Canvas() const { return canvas_; }
  double Angle() const { return trace_.CurrentAngle; }

  // Whether the trace has a tick left that can change the picture; takes
  // it when it has. The last one is that which ends the trace, or the one
  // after which the point rests on the origin for good.
  bool Tick() {
    if (!trace_.Tracing() || ended_) return false;
    ended_ = trace_.NextTickIsLastChange();
    trace_.Tick(canvas_, frame_);
    return true;
  }

  // The smallest rectangle holding every pixel changed since the last
  // call; empty when none is.
  canvas::TRect TakeChanges() {
    const canvas::TRect painted = painted_.Bounds();
    painted_ = {};
    canvas::ChangedArea changed;
    const size_t width = size_t(canvas_.Width());
    for (int32_t y = painted.Top; y < painted.Bottom; ++y) {
      const size_t row = size_t(y) * width;
      for (int32_t x = painted.Left; x < painted.Right; ++x) {
        uint32_t& shown = shown_[row + size_t(x)];
        const uint32_t now = canvas_.Bits()[row + size_t(x)];
        if (shown == now) continue;
        shown = now;
        changed.Include(canvas::TPoint{x, y});
      }
    }
    return changed.Bounds();
  }

 private:
  trace::SpiralTrace trace_{plot::StartAngle};
  canvas::TCanvas canvas_;
  plot::PlotFrame frame_;
  std::vector<uint32_t> shown_;
  canvas::ChangedArea painted_;
  bool ended_ = false;
};

// How many ticks the trace takes up to the last one that changes a pixel:
// the animation's time runs to there and no further.
uint64_t TicksToLastVisibleChange(const TraceRoad& road, const AnimationProgress& progress) {
  Replay replay(road);
  const double start = replay.Angle();
  // Measured against where the trace ends, which for a point that comes
  // to rest on the origin is long before its target.
  const double span = trace::ExpectedEndAngle(road.targetAngle, road.coefficientA) - start;
  uint64_t ticks = 0;
  uint64_t lastChange = 0;
  while (replay.Tick()) {
    ++ticks;
    if (!replay.TakeChanges().IsEmpty()) lastChange = ticks;
    if (progress && ticks % trace::TicksPerReport == 0 && span > 0)
      progress(FirstWalkShare * std::min(1.0, (replay.Angle() - start) / span));
  }
  return lastChange;
}

}  // namespace

std::string TraceGif(const TraceRoad& road, std::optional<int64_t> milliseconds,
                     const AnimationProgress& progress, double speed) {
  const FrameSchedule schedule(TicksToLastVisibleChange(road, progress), milliseconds, speed);
  Replay replay(road);
  GifWriter gif(road.width, road.height, TracePalette);
  GifFrame pending =
      CaptureFrame(replay.Canvas(), canvas::Rect(0, 0, road.width, road.height), TracePalette);
  pending.delayHundredths = FrameHundredths;

  uint64_t ticksDone = 0;
  for (int64_t k = 1; k <= schedule.LastFrame(); ++k) {
    for (const uint64_t due = schedule.TicksShownBy(k); ticksDone < due && replay.Tick();) {
      ++ticksDone;
    }
    if (progress)
      progress(FirstWalkShare + (1 - FirstWalkShare) * double(k) / double(schedule.LastFrame()));
    const canvas::TRect changed = replay.TakeChanges();
    if (changed.IsEmpty()) {
      pending.delayHundredths += FrameHundredths;
      continue;
    }
    // A frame's delay comes before its pixels in the file, so each one is
    // written once the next one shows there is something new.
    gif.AddFrame(pending);
    pending = CaptureFrame(replay.Canvas(), changed, TracePalette);
    pending.delayHundredths = FrameHundredths;
  }
  pending.delayHundredths = LastFrameHundredths;
  gif.AddFrame(pending);
  return gif.Finish();
}

}  // namespace animation
