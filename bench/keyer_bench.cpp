#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <chrono>

#include "app/startup.h"
#include "bench_workdir.h"
#include "keyer/port_lines.h"

namespace {

using Clock = std::chrono::steady_clock;

// A serial port that notes when its RTS went up.
class TimedLine : public keyer::PttLine {
  public:
    explicit TimedLine(Clock::time_point& raised) : raised_(raised) {}
    void setKeyed(bool keyed) override {
        if (keyed) raised_ = Clock::now();
    }

  private:
    Clock::time_point& raised_;
};

void sendKey(QWidget* target, QEvent::Type type) {
    QKeyEvent event(type, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// From F12 down in the main window's entry line to RTS raised on the port: the key through the
// window, PTT's settings read from the station record, the port opened and RTS raised.
void F12DownToRtsRaised(benchmark::State& state) {
    BenchDir dir(10, 1000);
    {
        tbl::Database db;
        db.open(dir.path("asema.db"));
        tbl::Statement(db, "UPDATE asema SET Tangentti = 1, Portti = 'Com1'").step();
    }
    Clock::time_point raised;
    const keyer::LineOpener previous = keyer::setLineOpener(
        [&raised](const QString&) { return std::make_unique<TimedLine>(raised); });
    auto program = startTuiskuri(dir.path());
    program->Kilpalomake->show();
    QApplication::processEvents();
    QWidget* entry = program->Kilpalomake->Edit1;

    double slowest = 0;
    for (auto _ : state) {
        raised = {};
        const Clock::time_point down = Clock::now();
        sendKey(entry, QEvent::KeyPress);
        const double seconds = std::chrono::duration<double>(raised - down).count();
        if (raised == Clock::time_point{}) state.SkipWithError("RTS was not raised");
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        sendKey(entry, QEvent::KeyRelease);
    }
    state.counters["slowest_ms"] = slowest * 1000;
    program.reset();
    keyer::setLineOpener(previous);
}
BENCHMARK(F12DownToRtsRaised)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
