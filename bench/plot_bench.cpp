/*
 * Times the parsing of a number and the computing of spiral points by themselves, with no window
 * and no drawing. The points are computed for a frame of 561 by 577 pixels and coefficient 5.
 */
#include <benchmark/benchmark.h>

#include <string_view>

#include "plot/plot.h"

namespace {

void BM_ParseReal(benchmark::State& state, std::string_view text) {
  for (auto _ : state) {
    std::string_view input = text;
    // Makes the text opaque to the optimiser, which could otherwise work out the parse of a known
    // constant once and leave the loop nothing to time.
    benchmark::DoNotOptimize(input);
    benchmark::DoNotOptimize(plot::ParseReal(input));
  }
}
BENCHMARK_CAPTURE(BM_ParseReal, angle, std::string_view("3000"));
BENCHMARK_CAPTURE(BM_ParseReal, coefficient, std::string_view("5"));
BENCHMARK_CAPTURE(BM_ParseReal, fraction_with_exponent, std::string_view("-12.625e-3"));
BENCHMARK_CAPTURE(BM_ParseReal, two_step_scaling, std::string_view("1.7976931348623157e308"));

// The geometry of one tick: both ends of the segment and the step between.
void BM_SpiralTickGeometry(benchmark::State& state) {
  const plot::PlotFrame frame(561, 577);
  double t = plot::StartAngle;
  for (auto _ : state) {
    const plot::PixelPoint from = plot::SpiralPoint(frame, 5, t);
    t = plot::AdvanceAngle(t, 30);
    const plot::PixelPoint to = plot::SpiralPoint(frame, 5, t);
    benchmark::DoNotOptimize(from);
    benchmark::DoNotOptimize(to);
    // Starts over at 30, the target an entry of 3000 gives, so that every step timed belongs to a
    // trace under way.
    if (t >= 30) t = plot::StartAngle;
  }
}
BENCHMARK(BM_SpiralTickGeometry);

void BM_SpiralPoint(benchmark::State& state) {
  const plot::PlotFrame frame(561, 577);
  double t = 1.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(plot::SpiralPoint(frame, 5, t));
  }
}
BENCHMARK(BM_SpiralPoint);

}  // namespace
