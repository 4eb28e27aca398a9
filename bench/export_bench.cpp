// The export without a window, as `spirala --fi N --a 5 --export FILE` runs
// it: OK's work, every tick of the trace straight after one another, and
// the file written. The argument is the angle entry fi; the ticks, and with
// them the time, grow linearly with it. The counters say how many ticks
// and how large the file is.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <string>

#include "export/trace_export.h"

namespace {

std::string OutputPath(const char* extension) {
  return (QDir::tempPath() + "/spirala_export_bench." + extension).toStdString();
}

void BM_ExportTrace(benchmark::State& state, const char* extension) {
  const std::string path = OutputPath(extension);
  const std::string angle = std::to_string(state.range(0));
  for (auto _ : state) {
    const files::ExportResult result = files::ExportTrace(angle, "5", path);
    if (result.status != 0) state.SkipWithError(result.message.c_str());
  }
  const double ticks = static_cast<double>(state.range(0)) - 10;  // from t = 0.1 in 0.01 steps
  state.counters["ticks"] = ticks;
  state.counters["file_bytes"] =
      static_cast<double>(QFileInfo(QString::fromStdString(path)).size());
  QDir().remove(QString::fromStdString(path));
}
BENCHMARK_CAPTURE(BM_ExportTrace, png, "png")
    ->Arg(3000)
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTrace, svg, "svg")
    ->Arg(3000)
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTrace, pdf, "pdf")
    ->Arg(3000)
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportTrace, gif, "gif")
    ->Arg(3000)
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);
// The trace's sound: the typical road's target is at most twice the GIF's
// time.
BENCHMARK_CAPTURE(BM_ExportTrace, wav, "wav")
    ->Arg(3000)
    ->Arg(300000)
    ->Arg(3000000)
    ->Unit(benchmark::kMillisecond);

// The animation for fi and a: with a = 5 the picture stops changing after
// about 10.8 s of trace, however far fi goes; a larger a keeps it changing
// longer, so that the trace is sped up to 20 s. The counters give the
// animation's length and the file's size.
void BM_ExportAnimation(benchmark::State& state) {
  const std::string path = OutputPath("gif");
  const std::string angle = std::to_string(state.range(0));
  const std::string coefficient = std::to_string(state.range(1));
  for (auto _ : state) {
    const files::ExportResult result = files::ExportTrace(angle, coefficient, path);
    if (result.status != 0) state.SkipWithError(result.message.c_str());
  }
  state.counters["file_bytes"] =
      static_cast<double>(QFileInfo(QString::fromStdString(path)).size());
  QDir().remove(QString::fromStdString(path));
}
BENCHMARK(BM_ExportAnimation)
    ->Args({3000, 5})
    ->Args({300000, 5})
    ->Args({300000, 50})
    ->Args({3000000, 500})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
