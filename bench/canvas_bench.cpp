#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "canvas/canvas.h"

namespace {

constexpr int32_t kWidth = 561;
constexpr int32_t kHeight = 577;

// Points a few pixels apart on a ring around the middle of the bitmap, so
// successive ticks draw different pixels, as the trace does.
std::vector<canvas::TPoint> RingPoints() {
  constexpr int kCount = 360;
  constexpr double kRadius = 200;
  std::vector<canvas::TPoint> points;
  for (int i = 0; i < kCount; ++i) {
    const double angle = 2 * 3.14159265358979323846 * i / kCount;
    points.push_back({static_cast<int32_t>(std::lround(kWidth / 2 + kRadius * std::cos(angle))),
                      static_cast<int32_t>(std::lround(kHeight / 2 + kRadius * std::sin(angle)))});
  }
  return points;
}

// Short segments around a ring of points. With the two-pixel pen this is
// one timer tick of the trace; with the one-pixel pen it is the short
// segment to set the far segments below against.
void BM_CanvasRingSegment(benchmark::State& state) {
  canvas::TCanvas canvas(kWidth, kHeight);
  canvas.Pen.Width = static_cast<int32_t>(state.range(0));
  const std::vector<canvas::TPoint> ring = RingPoints();
  size_t next = 0;
  for (auto _ : state) {
    const canvas::TPoint from = ring[next];
    next = next + 1 == ring.size() ? 0 : next + 1;
    const canvas::TPoint to = ring[next];
    canvas.MoveTo(from.X, from.Y);
    canvas.LineTo(to.X, to.Y);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CanvasRingSegment)->ArgName("pen_width")->Arg(2)->Arg(1);

// A one-pixel segment from about a billion pixels off one corner to about a
// billion off the opposite one: clipping must jump straight to the bitmap.
void BM_CanvasFarSegmentAcross(benchmark::State& state) {
  canvas::TCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    canvas.MoveTo(-1000000000, -1000000037);
    canvas.LineTo(1000000000, 1000000091);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CanvasFarSegmentAcross);

// A far segment that passes just outside the top left corner: the cost of
// clipping alone.
void BM_CanvasFarSegmentMissing(benchmark::State& state) {
  canvas::TCanvas canvas(kWidth, kHeight);
  for (auto _ : state) {
    canvas.MoveTo(-1000000000, 999999999);
    canvas.LineTo(999999998, -1000000001);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CanvasFarSegmentMissing);

// The dashed axis across the whole bitmap.
void BM_CanvasDashedAxis(benchmark::State& state) {
  canvas::TCanvas canvas(kWidth, kHeight);
  canvas.Pen.Style = canvas::psDash;
  for (auto _ : state) {
    canvas.MoveTo(0, kHeight / 2);
    canvas.LineTo(kWidth, kHeight / 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CanvasDashedAxis);

}  // namespace
