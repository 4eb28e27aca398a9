#pragma once

#include <functional>

#include "plot/plot_frame.h"
#include "sound/synthesizer.h"
#include "trace/spiral_trace.h"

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
