// The main of the benchmarks that run windows: an offscreen application whose message boxes do
// not wait for a click that never comes (an error is printed instead).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    msg::setInformationSink([](QWidget*, const QString&) {});
    ctl::setErrorSink(
        [](QWidget*, const QString& message) { fprintf(stderr, "%s\n", qPrintable(message)); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
