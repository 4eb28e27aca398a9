#include "sound/trace_sound.h"

#include <algorithm>
#include <cmath>

#include "plot/constants.h"
#include "sound/synthesizer.h"
#include "sound/wav_file.h"
#include "trace/long_work.h"

namespace sound {
namespace {

// The trace is walked twice: once to count its ticks, once to sound them.
// Sounding a tick works out the point's pixel, sine and cosine and glides
// to it, some fifteen times what counting it costs; a sample pair made
// costs about two, and one more when it goes into a WAV file and the file
// is written. Progress is told in these shares of the work, so that the
// time left worked out from it holds from the first report on.
constexpr double SoundedTickCost = 15;
constexpr double SampleCost = 2;
constexpr double WrittenSampleCost = 1;

// Takes the trace's next tick, if it has one that can change the picture.
bool TakeTick(trace::SpiralTrace& trace, bool& ended) {
  if (!trace.Tracing() || ended) return false;
  ended = trace.NextTickIsLastChange();
  trace.Advance();
  return true;
}

// Milliseconds of the sound at speed 1 as samples at `speed`.
int64_t SamplesAtSpeed(int64_t milliseconds, double speed) {
  return std::llround(double(milliseconds * SampleRate / 1000) / speed);
}

// The sound's length, in samples: `milliseconds` when asked for, else a
// millisecond a tick, sped up to LongestNaturalMilliseconds; at `speed`,
// 1/speed of that. Never shorter than a still point's sound, which players
// take for a sound, unless a length is asked for.
int64_t SoundSamples(double ticks, std::optional<int64_t> milliseconds, double speed) {
  const int64_t span = SamplesAtSpeed(
      milliseconds.value_or(int64_t(std::min<double>(ticks, LongestNaturalMilliseconds))), speed);
  if (milliseconds) return span;
  return std::max<int64_t>(StillMilliseconds * SampleRate / 1000, span);
}

uint64_t CountTicks(trace::SpiralTrace trace, double expectedTicks, double expectedWork,
                    const trace::TraceProgress& progress) {
  uint64_t ticks = 0;
  bool ended = false;
  while (TakeTick(trace, ended)) {
    ++ticks;
    if (progress && ticks % trace::TicksPerReport == 0)
      progress(std::min(double(ticks), expectedTicks) / expectedWork);
  }
  return ticks;
}

// TraceSamples, with `laterSampleCost` a sample pair of work still to come
// once the samples are made.
Synthesizer::Samples MakeSamples(const trace::SpiralTrace& started, const plot::PlotFrame& frame,
                                 std::optional<int64_t> milliseconds,
                                 const trace::TraceProgress& progress, double laterSampleCost,
                                 double speed) {
  const double expectedTicks =
      trace::ExpectedTicks(started.CurrentAngle, started.TargetAngle, started.CoefficientA);
  const double sampleCost = SampleCost + laterSampleCost;
  const double expectedWork = expectedTicks * (1 + SoundedTickCost) +
                              sampleCost * double(SoundSamples(expectedTicks, milliseconds, speed));
  const uint64_t ticks = CountTicks(started, expectedTicks, expectedWork, progress);
  const double counted = std::min(double(ticks), expectedTicks) / expectedWork;
  // The ticks sound over their own span, then the last point holds to the
  // end: a short trace at its natural pace, and the rest of the second.
  const int64_t tickSamples = SamplesAtSpeed(
      milliseconds.value_or(int64_t(std::min<uint64_t>(ticks, LongestNaturalMilliseconds))), speed);
  const int64_t totalSamples = SoundSamples(double(ticks), milliseconds, speed);
  const double soundingWork = double(ticks) * SoundedTickCost + double(totalSamples) * sampleCost;

  trace::SpiralTrace trace = started;
  const double a = trace.CoefficientA;
  Synthesizer synthesizer(SoundOfPoint(frame, a, trace.CurrentAngle));
  Synthesizer::Samples samples;
  samples.reserve(2 * size_t(totalSamples));
  int64_t made = 0;
  uint64_t tick = 0;
  bool ended = false;
  while (TakeTick(trace, ended)) {
    ++tick;
    // Tick n falls due at the n-th share of the ticks' span.
    const auto due =
        int64_t((long double)(tick) * (long double)(tickSamples) / (long double)(ticks));
    synthesizer.MoveTo(SoundOfPoint(frame, a, trace.CurrentAngle), due - made, samples);
    made = due;
    if (progress && tick % trace::TicksPerReport == 0) {
      const double sounded = double(tick) * SoundedTickCost + double(made) * SampleCost;
      progress(counted + (1 - counted) * sounded / soundingWork);
    }
  }
  // The last point's sound to the end: all of a still point's.
  synthesizer.MoveTo(SoundOfPoint(frame, a, trace.CurrentAngle), totalSamples - made, samples);
  FadeOutEnd(samples);  // what plays on after the end hears no click
  return samples;
}

}  // namespace

std::string TraceWav(const trace::SpiralTrace& trace, const plot::PlotFrame& frame,
                     std::optional<int64_t> milliseconds, const trace::TraceProgress& progress,
                     double speed) {
  return WavFile(MakeSamples(trace, frame, milliseconds, progress, WrittenSampleCost, speed));
}

Synthesizer::Samples TraceSamples(const trace::SpiralTrace& started, const plot::PlotFrame& frame,
                                  std::optional<int64_t> milliseconds,
                                  const trace::TraceProgress& progress, double speed) {
  return MakeSamples(started, frame, milliseconds, progress, 0, speed);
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
