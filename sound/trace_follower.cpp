#include "sound/trace_follower.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sound {
namespace {

// A tick's samples at the trace's own pace, a tick a millisecond.
constexpr int64_t SamplesPerNormalTick = SampleRate / 1000;
// How long the sound takes to fade out at its end: its level's ramp.
constexpr int64_t FadeSamples = int64_t(Synthesizer::RampSeconds * SampleRate);

}  // namespace

void TraceFollower::Start(const plot::PlotFrame& frame, const trace::SpiralTrace& trace,
                          int64_t leadSamples) {
  const std::lock_guard lock(mutex_);
  FadeOutNow();
  frame_ = frame;
  coefficient_ = trace.CoefficientA;
  lastTold_ = SoundOfPoint(frame, trace.CoefficientA, trace.CurrentAngle);
  synthesizer_.emplace(lastTold_);
  ticks_.clear();
  samplesMade_ = 0;
  leadLeft_ = leadSamples;
  leadSamples_ = leadSamples;
  nextDue_ = leadSamples + samplesPerTick_;
  finished_ = !trace.Tracing();
  paused_ = false;
  replay_.clear();
  replayed_ = 0;
}

void TraceFollower::Follow(const trace::SpiralTrace& trace) {
  const std::lock_guard lock(mutex_);
  if (!frame_ || finished_) return;
  lastTold_ = SoundOfPoint(*frame_, coefficient_, trace.CurrentAngle);
  if (Replaying()) {
    // Silent meanwhile; after the replay the tone fades in where the
    // point then stands.
    synthesizer_.emplace(lastTold_);
    return;
  }
  if (ticks_.size() >= MostTicksKept()) ticks_.pop_front();
  ticks_.push_back(lastTold_);
}

void TraceFollower::Finish() {
  const std::lock_guard lock(mutex_);
  finished_ = true;
}

void TraceFollower::Replay(Synthesizer::Samples samples) {
  const std::lock_guard lock(mutex_);
  FadeOutNow();
  if (synthesizer_) synthesizer_.emplace(lastTold_);
  ticks_.clear();
  replay_ = std::move(samples);
  replayed_ = 0;
}

void TraceFollower::Stop() {
  const std::lock_guard lock(mutex_);
  FadeOutNow();
  frame_.reset();
  synthesizer_.reset();
  ticks_.clear();
  replay_.clear();
  replayed_ = 0;
}

void TraceFollower::SetSpeed(double factor) {
  const std::lock_guard lock(mutex_);
  speed_ = factor;
  // A glide under way ends where it was due; the ticks after it come at
  // the new pace.
  samplesPerTick_ = std::max<int64_t>(1, std::llround(double(SamplesPerNormalTick) / factor));
}

void TraceFollower::Pause() {
  const std::lock_guard lock(mutex_);
  if (paused_) return;
  paused_ = true;
  // A replay is not the trace's: it plays on, and the trace stays silent
  // after it. The tone's fade leaves the synthesizer silent, and the first
  // tick after the pause glides in from there.
  if (!Replaying() && synthesizer_) FadeOutNow();
}

void TraceFollower::Resume() {
  const std::lock_guard lock(mutex_);
  paused_ = false;
}

size_t TraceFollower::MostTicksKept() const {
  // The lead's ticks are told before the sound reaches them by design:
  // only what comes on top of them is behind.
  const auto behind = size_t(std::ceil(double(MostTicksBehind) * std::max(1.0, speed_)));
  return behind + size_t(std::max<int64_t>(leadSamples_, 0) / samplesPerTick_);
}

void TraceFollower::Forget() {
  const std::lock_guard lock(mutex_);
  frame_.reset();
  synthesizer_.reset();
  ticks_.clear();
  replay_.clear();
  replayed_ = 0;
  tail_.clear();
  tailTaken_ = 0;
}

void TraceFollower::FadeOutNow() {
  // A fade not yet heard already ends all that was heard.
  if (tailTaken_ < tail_.size()) return;
  tail_.clear();
  tailTaken_ = 0;
  if (Replaying()) {
    const size_t end = std::min(replay_.size(), replayed_ + 2 * size_t(FadeSamples));
    tail_.assign(replay_.begin() + ptrdiff_t(replayed_), replay_.begin() + ptrdiff_t(end));
  } else if (synthesizer_ && leadLeft_ == 0) {
    synthesizer_->FadeOut(FadeSamples, tail_);
  }
  // The synthesizer's own ramp ends a rounding error from silence.
  FadeOutEnd(tail_);
}

bool TraceFollower::Render(int64_t count, Synthesizer::Samples& out) {
  const std::lock_guard lock(mutex_);
  int64_t made = 0;
  while (made < count) {
    int64_t samples = 0;
    if (tailTaken_ < tail_.size()) {
      samples = Take(tail_, tailTaken_, count - made, out);
    } else if (Replaying()) {
      samples = Take(replay_, replayed_, count - made, out);
      if (!Replaying()) replay_ = {};
    } else if (synthesizer_ && paused_) {
      // Paused: silence, the trace's clock standing still meanwhile.
      out.insert(out.end(), 2 * size_t(count - made), 0.0f);
      samples = count - made;
    } else if (synthesizer_) {
      samples = RenderTrace(count - made, out);
    } else {
      break;
    }
    made += samples;
  }
  return made > 0;
}

int64_t TraceFollower::Take(const Synthesizer::Samples& from, size_t& taken, int64_t count,
                            Synthesizer::Samples& out) {
  const size_t end = std::min(from.size(), taken + 2 * size_t(count));
  out.insert(out.end(), from.begin() + ptrdiff_t(taken), from.begin() + ptrdiff_t(end));
  const auto pairs = int64_t((end - taken) / 2);
  taken = end;
  return pairs;
}

int64_t TraceFollower::RenderTrace(int64_t count, Synthesizer::Samples& out) {
  const int64_t begin = samplesMade_;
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
      if (nextDue_ <= samplesMade_) nextDue_ = samplesMade_ + samplesPerTick_;
      const int64_t samples = std::min(nextDue_, end) - samplesMade_;
      if (nextDue_ > end) {
        // Part of the glide towards it; the rest comes with the next call.
        const double share = double(samples) / double(nextDue_ - samplesMade_);
        synthesizer_->MoveTo(synthesizer_->Partway(ticks_.front(), share), samples, out);
      } else {
        synthesizer_->MoveTo(ticks_.front(), samples, out);
        ticks_.pop_front();
        nextDue_ += samplesPerTick_;
      }
      samplesMade_ += samples;
    } else if (!finished_) {
      synthesizer_->Hold(end - samplesMade_, out);
      samplesMade_ = end;
    } else {
      // The last tick has sounded: its fade-out is the sound's end.
      FadeOutNow();
      synthesizer_.reset();
      frame_.reset();
      break;
    }
  }
  return samplesMade_ - begin;
}

}  // namespace sound
