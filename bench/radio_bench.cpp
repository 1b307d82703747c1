#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "radio/device_settings.h"
#include "radio/hamlib_models.h"
#include "shown_program.h"

namespace {

// Hamlib's dummy rig served by rigctld at a free port, for as long as the object lives.
class DummyRig {
  public:
    DummyRig() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
        probe.close();
        daemon_.start("rigctld", {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port_)});
        daemon_.waitForStarted();
        const bool listening = QTest::qWaitFor(
            [this] {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port_);
                return socket.waitForConnected(200);
            },
            5000);
        if (!listening) qFatal("rigctld does not answer: install libhamlib-utils");
    }
    ~DummyRig() {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

  private:
    quint16 port_ = 0;
    QProcess daemon_;
};

// The program shown on 10,000 rows in each of 10 contests, the rig polled every half second
// (argument 1) or no rig (0).
class RadioProgram {
  public:
    explicit RadioProgram(bool polling)
        : rig_(polling ? std::make_unique<DummyRig>() : nullptr),
          shown_(10, 10000, [this](const QString& directory) {
              if (!rig_) return;
              radio::writeSettings(
                  directory, radio::Device::Rig,
                  {radio::networkModel(radio::Device::Rig), rig_->address(), 0, true});
          }) {}
    TKilpalomake& window() { return shown_.window(); }

  private:
    std::unique_ptr<DummyRig> rig_;
    ShownProgram shown_;
};

// From Enter on a line to the echo fields filled, with the window's events (the rig's readings
// among them) handled in each round.
void EnterToEchoesPolling(benchmark::State& state) {
    RadioProgram shown(state.range(0) != 0);
    TKilpalomake& window = shown.window();
    int n = 0;
    for (auto _ : state) {
        window.Edit1->setText(
            QStringLiteral("OH%1X%2 KP14RA 599S 599 640O").arg(n % 10).arg(n % 997));
        ++n;
        window.Edit1KeyPress();
        QApplication::processEvents();
        state.PauseTiming();
        window.Telous();
        state.ResumeTiming();
    }
}
BENCHMARK(EnterToEchoesPolling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From F2 to the row stored and the totals shown, the same way.
void F2ToStoredPolling(benchmark::State& state) {
    RadioProgram shown(state.range(0) != 0);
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
BENCHMARK(F2ToStoredPolling)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
