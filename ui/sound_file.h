#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "plot/plot_frame.h"
#include "sound/synthesizer.h"
#include "trace/spiral_trace.h"

// Writes the sound of `trace` from where it stands to its end to `path` as
// a WAV file (the length as for sound::TraceWav), the way every picture is
// written: a place that is no regular file is refused before the work
// starts, and the file is replaced only once it is whole. Throws
// vcl::EWriteError, or std::bad_alloc when memory runs out; the old file
// is kept either way.
void WriteSoundFile(const std::string& path, const trace::SpiralTrace& trace,
                    const plot::PlotFrame& frame, std::optional<int64_t> milliseconds,
                    const std::function<void(double done)>& progress = {});

// Seconds on a steady clock, from some moment of its own.
double SteadySeconds();

// The sound of the whole trace a picture shows, for "Přehrát zvukem", as
// sound::WholeTraceSamples, telling `progress` the share of its time done.
// Once its pace shows that it would take more than an hour it ends,
// throwing trace::ETooLong with what the user is told. `seconds` reads
// the clock the pace is taken by.
sound::Synthesizer::Samples WholeTraceSound(const trace::SpiralTrace& shown,
                                            const plot::PlotFrame& frame,
                                            const std::function<void(double done)>& progress,
                                            const std::function<double()>& seconds = SteadySeconds);
