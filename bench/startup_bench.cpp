#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/startup.h"
#include "bench_workdir.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"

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

// The program shown on a database of 10,000 rows in each of 10 contests.
class ShownProgram {
  public:
    ShownProgram() : program_(startTuiskuri(dir_.path())) {
        program_->Kilpalomake->show();
        QApplication::processEvents();
    }
    TKilpalomake& window() { return *program_->Kilpalomake; }

  private:
    BenchDir dir_{10, 10000};
    std::unique_ptr<Tuiskuri> program_;
};

// From Enter on a line to the echo fields filled (parse, locator proposal, repeat count,
// distance), with 10,000 rows in the contest and 100,000 in the database.
void EnterToEchoes(benchmark::State& state) {
    ShownProgram shown;
    TKilpalomake& window = shown.window();
    int n = 0;
    for (auto _ : state) {
        window.Edit1->setText(
            QStringLiteral("OH%1X%2 KP14RA 599S 599 640O").arg(n % 10).arg(n % 997));
        ++n;
        window.Edit1KeyPress();
        state.PauseTiming();
        window.Telous();
        state.ResumeTiming();
    }
}
BENCHMARK(EnterToEchoes)->Unit(benchmark::kMillisecond);

// From F2 to the row stored and the totals shown, the same database.
void F2ToStored(benchmark::State& state) {
    ShownProgram shown;
    TKilpalomake& window = shown.window();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.Edit1->setText(QStringLiteral("OH%1ZZ KP14RA 599S 599").arg(n++));
        window.Edit1KeyPress();
        state.ResumeTiming();
        window.button1click();
        QApplication::processEvents();
    }
}
BENCHMARK(F2ToStored)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A message box would wait for a click that never comes.
    msg::setInformationSink([](QWidget*, const QString&) {});
    ctl::setErrorSink(
        [](QWidget*, const QString& message) { fprintf(stderr, "%s\n", qPrintable(message)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
