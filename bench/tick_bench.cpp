// The program's own work per spiral tick on the real form: geometry, one
// two-pixel segment on Image1's canvas and the repaint request for its
// rectangle; then the same with the toolkit painting that rectangle.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>

#include "plot/plot.h"
#include "ui/Unit1.h"
#include "vcl/application.h"

namespace {

// Traces 3000/5 over and over without ever finishing.
void StartEndlessTrace() {
  plot::TargetAngle = 1e300;
  plot::CoefficientA = 5;
  plot::CurrentAngle = plot::StartAngle;
  Form1->Timer2->SetEnabled(false);  // ticks come from the benchmark loop
}

void WrapAround() {
  if (plot::CurrentAngle >= 30) plot::CurrentAngle = plot::StartAngle;
}

void BM_SpiralTick(benchmark::State& state) {
  StartEndlessTrace();
  for (auto _ : state) {
    Form1->Timer2Timer(Form1->Timer2);
    WrapAround();
  }
}
BENCHMARK(BM_SpiralTick);

void BM_SpiralTickAndPaint(benchmark::State& state) {
  StartEndlessTrace();
  for (auto _ : state) {
    Form1->Timer2Timer(Form1->Timer2);
    QCoreApplication::processEvents();
    WrapAround();
  }
}
BENCHMARK(BM_SpiralTickAndPaint);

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
