#include "sound/trace_follower.h"

#include <algorithm>
#include <utility>

namespace sound {
namespace {

constexpr int64_t SamplesPerTick = SampleRate / 1000;
// How long the sound takes to fade out at its end: its level's ramp.
constexpr int64_t FadeSamples = int64_t(Synthesizer::RampSeconds * SampleRate);

}  // namespace

void TraceFollower::Start(const plot::PlotFrame& frame, const trace::SpiralTrace& trace,
                          int64_t leadSamples) {
  const std::lock_guard lock(mutex_);
  frame_ = frame;
  coefficient_ = trace.CoefficientA;
  synthesizer_.emplace(SoundOfPoint(frame, trace.CoefficientA, trace.CurrentAngle));
  ticks_.clear();
  samplesMade_ = 0;
  leadLeft_ = leadSamples;
  nextDue_ = leadSamples + SamplesPerTick;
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
    if (leadLeft_ > 0) {
      // Silence before the sound begins; the tone then fades in.
      const int64_t samples = std::min(leadLeft_, end - samplesMade_);
      out.insert(out.end(), 2 * size_t(samples), 0.0f);
      leadLeft_ -= samples;
      samplesMade_ += samples;
    } else if (!ticks_.empty()) {
      // A tick told after its time, the point's sound held meanwhile, glides
      // a whole tick from now: the sound waits for the picture rather than
      // hurrying to catch it up, and goes on in step a little later.
      if (nextDue_ <= samplesMade_) nextDue_ = samplesMade_ + SamplesPerTick;
      const int64_t samples = std::min(nextDue_, end) - samplesMade_;
      if (nextDue_ > end) {
        // Part of the glide towards it; the rest comes with the next call.
        const double share = double(samples) / double(nextDue_ - samplesMade_);
        synthesizer_->MoveTo(synthesizer_->Partway(ticks_.front(), share), samples, out);
      } else {
        synthesizer_->MoveTo(ticks_.front(), samples, out);
        ticks_.pop_front();
        nextDue_ += SamplesPerTick;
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
