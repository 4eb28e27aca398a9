/*
 * Renders a whole trace's sound while checking, at each progress call, how long the rest would
 * take. An estimate over the limit ends the rendering by an exception thrown from the callback, so
 * no partial samples are returned.
 */
#include "ui/whole_trace_sound.h"

#include <chrono>

#include "sound/trace_sound.h"
#include "trace/long_work.h"

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

sound::Synthesizer::Samples WholeTraceSound(const trace::SpiralTrace& shown,
                                            const plot::PlotFrame& frame,
                                            const std::function<void(double done)>& progress,
                                            const std::function<double()>& seconds) {
  const double start = seconds();
  // Lives outside the lambda so that one estimate serves all the progress calls.
  trace::FirstEstimate estimate;
  return sound::WholeTraceSamples(shown, frame, [&](double done) {
    if (progress) progress(done);
    const std::optional<double> left = estimate.SecondsLeft(seconds() - start, done);
    // With no estimate yet, the work simply goes on.
    if (left && *left > trace::RefusedSeconds) {
      throw trace::ETooLong(*left, "Zvuk celé dráhy by se připravoval asi " +
                                       trace::DurationText(*left) +
                                       ", déle než hodinu, a tak se nepřehraje.");
    }
  });
}
