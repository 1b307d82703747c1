#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/startup.h"
#include "bench_workdir.h"

namespace {

// From the start of the program to the main window shown on the newest contest, with 100,000
// QSO rows in 200 contests.
void StartToMainWindowShown(benchmark::State& state) {
    BenchDir dir(200, 500);
    for (auto _ : state) {
        auto program = startTuiskuri(dir.path());
        program->Kilpalomake->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(program->Kisadata->Table2.recordCount());
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartToMainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
