#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plot/plot_frame.h"
#include "sound/synthesizer.h"
#include "trace/spiral_trace.h"

namespace sound {

// A trace's sound is as long as the trace, one tick a millisecond, up to
// this; a longer trace is sped up to it, as its animation is.
inline constexpr int64_t LongestNaturalMilliseconds = 20000;
// How long the sound of a point that does not move lasts.
inline constexpr int64_t StillMilliseconds = 1000;

// The sound of `trace` from where it stands right after OK to its last
// change, on a picture with this frame, as a WAV file (48 kHz, 16-bit
// stereo): tick n sounds n ms after OK, or the whole lasts `milliseconds`
// when given. At a speed other than 1 the ticks' span is 1/speed of that,
// the same pitch track and turn clicks stretched or shortened, as the
// window sounds a trace drawn at that speed. Without `milliseconds` it
// lasts StillMilliseconds at the least: a trace with no tick to take
// sounds its point that long, and after a shorter one the last point holds
// to the end. `trace` itself is left as it is. Progress is told in shares
// of the work's time. Throws std::bad_alloc when memory runs out.
std::string TraceWav(const trace::SpiralTrace& trace, const plot::PlotFrame& frame,
                     std::optional<int64_t> milliseconds, const trace::TraceProgress& progress = {},
                     double speed = 1);

// The sound of the whole trace a picture shows ("Přehrát zvukem"): from the
// start angle, where the first OK after the window comes up starts it, to
// the target of `shown`, with its coefficient; as TraceSamples.
Synthesizer::Samples WholeTraceSamples(const trace::SpiralTrace& shown,
                                       const plot::PlotFrame& frame,
                                       const trace::TraceProgress& progress = {});

// The same sound as samples (stereo pairs), for playing.
Synthesizer::Samples TraceSamples(const trace::SpiralTrace& trace, const plot::PlotFrame& frame,
                                  std::optional<int64_t> milliseconds,
                                  const trace::TraceProgress& progress = {}, double speed = 1);

}  // namespace sound
