#include "sound/trace_sound.h"

#include <algorithm>

#include "plot/constants.h"
#include "sound/synthesizer.h"
#include "sound/wav_file.h"

namespace sound {
namespace {

// The trace is walked twice: once to count its ticks, once to sound them.
// Progress is told in halves.
constexpr double CountingShare = 0.5;

// Takes the trace's next tick, if it has one that can change the picture.
bool TakeTick(trace::SpiralTrace& trace, bool& ended) {
  if (!trace.Tracing() || ended) return false;
  ended = trace.NextTickIsLastChange();
  trace.Advance();
  return true;
}

// Tells `progress` how far the walk from `start` has come, now and then.
void Report(const trace::TraceProgress& progress, uint64_t ticks, const trace::SpiralTrace& trace,
            double start, double share, double offset) {
  const double span = trace.TargetAngle - start;
  if (!progress || ticks % trace::TicksPerReport != 0 || !(span > 0)) return;
  progress(offset + share * std::min(1.0, (trace.CurrentAngle - start) / span));
}

uint64_t CountTicks(trace::SpiralTrace trace, const trace::TraceProgress& progress) {
  const double start = trace.CurrentAngle;
  uint64_t ticks = 0;
  bool ended = false;
  while (TakeTick(trace, ended)) Report(progress, ++ticks, trace, start, CountingShare, 0);
  return ticks;
}

}  // namespace

std::string TraceWav(const trace::SpiralTrace& trace, const plot::PlotFrame& frame,
                     std::optional<int64_t> milliseconds, const trace::TraceProgress& progress) {
  return WavFile(TraceSamples(trace, frame, milliseconds, progress));
}

Synthesizer::Samples TraceSamples(const trace::SpiralTrace& started, const plot::PlotFrame& frame,
                                  std::optional<int64_t> milliseconds,
                                  const trace::TraceProgress& progress) {
  const uint64_t ticks = CountTicks(started, progress);
  const int64_t length = milliseconds.value_or(
      ticks == 0 ? StillMilliseconds
                 : int64_t(std::min<uint64_t>(ticks, LongestNaturalMilliseconds)));
  const int64_t totalSamples = length * SampleRate / 1000;

  trace::SpiralTrace trace = started;
  const double a = trace.CoefficientA;
  Synthesizer synthesizer(SoundOfPoint(frame, a, trace.CurrentAngle));
  Synthesizer::Samples samples;
  samples.reserve(2 * size_t(totalSamples));
  int64_t made = 0;
  uint64_t tick = 0;
  bool ended = false;
  const double start = trace.CurrentAngle;
  while (TakeTick(trace, ended)) {
    ++tick;
    // Tick n falls due at the n-th share of the whole length.
    const auto due =
        int64_t((long double)(tick) * (long double)(totalSamples) / (long double)(ticks));
    synthesizer.MoveTo(SoundOfPoint(frame, a, trace.CurrentAngle), due - made, samples);
    made = due;
    Report(progress, tick, trace, start, 1 - CountingShare, CountingShare);
  }
  // The last point's sound to the end: all of a still point's.
  synthesizer.MoveTo(SoundOfPoint(frame, a, trace.CurrentAngle), totalSamples - made, samples);
  FadeOutEnd(samples);  // what plays on after the end hears no click
  return samples;
}

Synthesizer::Samples WholeTraceSamples(const trace::SpiralTrace& shown,
                                       const plot::PlotFrame& frame,
                                       const trace::TraceProgress& progress) {
  trace::SpiralTrace whole(plot::StartAngle);
  whole.TargetAngle = shown.TargetAngle;
  whole.CoefficientA = shown.CoefficientA;
  return TraceSamples(whole, frame, std::nullopt, progress);
}

}  // namespace sound
