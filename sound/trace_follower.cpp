#include "sound/trace_follower.h"

#include <algorithm>
#include <utility>

namespace sound {
namespace {

constexpr int64_t SamplesPerTick = SampleRate / 1000;
// How long the sound takes to fade out at its end: its level's ramp.
constexpr int64_t FadeSamples = int64_t(Synthesizer::RampSeconds * SampleRate);

}  // namespace

void TraceFollower::Start(const plot::PlotFrame& frame, const trace::SpiralTrace& trace) {
  const std::lock_guard lock(mutex_);
  frame_ = frame;
  coefficient_ = trace.CoefficientA;
  synthesizer_.emplace(SoundOfPoint(frame, trace.CoefficientA, trace.CurrentAngle));
  ticks_.clear();
  ticksSounded_ = 0;
  samplesMade_ = 0;
  finished_ = !trace.Tracing();
  fadedOut_ = false;
  replay_.clear();
  replayed_ = 0;
}

void TraceFollower::Follow(const trace::SpiralTrace& trace) {
  const std::lock_guard lock(mutex_);
  if (!frame_ || finished_) return;
  ticks_.push_back(SoundOfPoint(*frame_, coefficient_, trace.CurrentAngle));
}

void TraceFollower::Finish() {
  const std::lock_guard lock(mutex_);
  finished_ = true;
}

void TraceFollower::Replay(Synthesizer::Samples samples) {
  const std::lock_guard lock(mutex_);
  frame_.reset();
  synthesizer_.reset();
  ticks_.clear();
  replay_ = std::move(samples);
  replayed_ = 0;
}

void TraceFollower::Stop() {
  const std::lock_guard lock(mutex_);
  frame_.reset();
  synthesizer_.reset();
  ticks_.clear();
  replay_.clear();
  replayed_ = 0;
}

bool TraceFollower::Render(int64_t count, Synthesizer::Samples& out) {
  const std::lock_guard lock(mutex_);
  if (replayed_ < replay_.size()) {
    const size_t end = std::min(replay_.size(), replayed_ + 2 * size_t(count));
    out.insert(out.end(), replay_.begin() + ptrdiff_t(replayed_), replay_.begin() + ptrdiff_t(end));
    replayed_ = end;
    return true;
  }
  return synthesizer_ && RenderTrace(count, out);
}

bool TraceFollower::RenderTrace(int64_t count, Synthesizer::Samples& out) {
  const int64_t end = samplesMade_ + count;
  while (samplesMade_ < end) {
    if (!ticks_.empty()) {
      // Tick n is due n ms after the start; one told late sounds now.
      const int64_t due = std::max((ticksSounded_ + 1) * SamplesPerTick, samplesMade_);
      const int64_t samples = std::min(due, end) - samplesMade_;
      if (due > end) {
        // Part of the glide towards it; the rest comes with the next call.
        const double share = double(samples) / double(due - samplesMade_);
        synthesizer_->MoveTo(synthesizer_->Partway(ticks_.front(), share), samples, out);
      } else {
        synthesizer_->MoveTo(ticks_.front(), samples, out);
        ticks_.pop_front();
        ++ticksSounded_;
      }
      samplesMade_ += samples;
    } else if (!finished_) {
      synthesizer_->Hold(end - samplesMade_, out);
      samplesMade_ = end;
    } else if (!fadedOut_) {
      synthesizer_->FadeOut(FadeSamples, out);
      samplesMade_ += FadeSamples;
      fadedOut_ = true;
      return true;
    } else {
      synthesizer_.reset();
      return false;
    }
  }
  return true;
}

}  // namespace sound
