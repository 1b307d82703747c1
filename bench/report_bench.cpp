#include <benchmark/benchmark.h>

#include <QFileInfo>

#include "bench_workdir.h"
#include "db/qsl_labels.h"
#include "platform/report/render.h"
#include "reports/liuska.h"
#include "reports/pdf_file.h"
#include "reports/tarrat.h"

namespace {

// The log slip of one contest, from the QSO table to the pages that the preview shows.
void RenderLogSlip(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    TKisadata data(dir.path());
    data.Table1.last();
    Tliuska slip(data, "Tuiskuri v 14.02.2001");
    int pages = 0;
    for (auto _ : state) pages = rpt::render(slip.report()).count();
    state.counters["qsos"] = double(data.Table2.recordCount());
    state.counters["pages"] = pages;
}
BENCHMARK(RenderLogSlip)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same slip rendered again and written as a PDF file, as "PDF" and --report --pdf do.
void WriteLogSlipPdf(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    TKisadata data(dir.path());
    data.Table1.last();
    Tliuska slip(data, "Tuiskuri v 14.02.2001");
    const QString path = dir.path("liuska.pdf");
    for (auto _ : state) reports::savePdf(data, rpt::render(slip.report()), path);
    state.counters["qsos"] = double(data.Table2.recordCount());
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(WriteLogSlipPdf)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// QSL labels for every QSO of all logs by call ("QSO-tarrat kaikille kaikista lokeista"): the
// selection put on the QSO table and the label sheets rendered, as the preview gets them.
void RenderAllLabels(benchmark::State& state) {
    const int contests = 10;
    BenchDir dir(contests, int(state.range(0)) / contests);
    TKisadata data(dir.path());
    TTarrat labels(data);
    labels.setFreeText("PSE QSL via bureau");
    int pages = 0, rows = 0;
    for (auto _ : state) {
        const QsoSelection selection(data, labels::selectionOf(labels::Run::AllAllLogs));
        rows = data.Table2.recordCount();
        pages = rpt::render(labels.report()).count();
    }
    state.counters["qsos"] = rows;
    state.counters["sheets"] = pages;
}
BENCHMARK(RenderAllLabels)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
