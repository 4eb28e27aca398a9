// The program's own work per spiral tick on the real form: geometry, one
// two-pixel segment on Image1's canvas and the repaint request for its
// rectangle; then the same with the toolkit painting that rectangle after
// every tick, and after a display frame's worth of ticks, as the frame
// clock delivers them. The argument is the angle entry the trace winds
// through before it starts again (3000 and 300000 degrees), so a longer
// trace shows whether a tick gets dearer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>

#include "plot/plot.h"
#include "ui/Unit1.h"
#include "vcl/application.h"

namespace {

// Traces 3000/5 over and over without ever finishing.
void StartEndlessTrace() {
  Form1->Trace().TargetAngle = 1e300;
  Form1->Trace().CoefficientA = 5;
  Form1->Trace().CurrentAngle = plot::StartAngle;
  Form1->Timer2->SetEnabled(false);  // ticks come from the benchmark loop
}

void WrapAround(const benchmark::State& state) {
  if (Form1->Trace().CurrentAngle >= static_cast<double>(state.range(0)) / 100) {
    Form1->Trace().CurrentAngle = plot::StartAngle;
  }
}

void BM_SpiralTick(benchmark::State& state) {
  StartEndlessTrace();
  for (auto _ : state) {
    Form1->Timer2Timer(Form1->Timer2);
    WrapAround(state);
  }
}
BENCHMARK(BM_SpiralTick)->Arg(3000)->Arg(300000);

void BM_SpiralTickAndPaint(benchmark::State& state) {
  StartEndlessTrace();
  for (auto _ : state) {
    Form1->Timer2Timer(Form1->Timer2);
    QCoreApplication::processEvents();
    WrapAround(state);
  }
}
BENCHMARK(BM_SpiralTickAndPaint)->Arg(3000)->Arg(300000);

// Seventeen ticks of 1 ms make a frame at 60 Hz; one paint follows them.
constexpr int TicksPerFrame = 17;

void BM_SpiralFrameAndPaint(benchmark::State& state) {
  StartEndlessTrace();
  for (auto _ : state) {
    for (int tick = 0; tick < TicksPerFrame; ++tick) {
      Form1->Timer2Timer(Form1->Timer2);
      WrapAround(state);
    }
    QCoreApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * TicksPerFrame);
}
BENCHMARK(BM_SpiralFrameAndPaint)->Arg(3000)->Arg(300000);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Form1);
  Form1->Show();
  QCoreApplication::processEvents();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vcl::Application->Shutdown();
}
