#include <benchmark/benchmark.h>

#include "bench_workdir.h"
#include "io/edi_check.h"
#include "io/import_log.h"
#include "io/save_log.h"
#include "io/text_codec.h"

namespace {

// "Tallenna..." as REG1TEST: the contest's rows read from the QSO table and the file written.
void SaveReg1test(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    TKisadata data(dir.path());
    data.Table1.last();
    const QString path = dir.path("loki.edi");
    for (auto _ : state) io::saveLog(data, path, 1);
    state.counters["qsos"] = double(data.Table2.recordCount());
}
BENCHMARK(SaveReg1test)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// "Avaa..." of an EDI file written by the program: a new contest, every row with its record
// events and the square marking, the totals at the end. Each run adds one more contest.
void ImportEdi(benchmark::State& state) {
    QByteArray file;
    {
        BenchDir source(1, int(state.range(0)));
        TKisadata data(source.path());
        data.Table1.last();
        file = io::logFileBytes(io::savedLogOf(data), io::SaveFormat::Reg1test);
    }
    BenchDir dir(0, 0);
    TKisadata data(dir.path());
    int rows = 0;
    for (auto _ : state) rows = io::importLog(data, io::ImportKind::Edi, file).qsos;
    if (rows != state.range(0)) state.SkipWithError("rows were lost");
    state.counters["qsos"] = double(rows);
}
BENCHMARK(ImportEdi)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The check that follows an EDI save, of the file's bytes: decoded, every line checked, the
// totals added up. The generated rows claim 100 km each and repeat their calls, so nearly every
// line gives a finding or two: the check's slowest case.
void CheckEdi(benchmark::State& state) {
    QByteArray file;
    {
        BenchDir source(1, int(state.range(0)));
        TKisadata data(source.path());
        data.Table1.last();
        file = io::logFileBytes(io::savedLogOf(data), io::SaveFormat::Reg1test);
    }
    size_t findings = 0;
    for (auto _ : state) findings = io::checkEdi(io::decodeLines(file)).size();
    state.counters["qsos"] = double(state.range(0));
    state.counters["findings"] = double(findings);
}
BENCHMARK(CheckEdi)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
