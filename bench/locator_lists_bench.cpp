#include <benchmark/benchmark.h>

#include "bench_workdir.h"
#include "io/gcmwin_files.h"
#include "io/square_list.h"

namespace {

constexpr int kContests = 200;
constexpr int kRowsPerContest = 500;

// The generated rows spread over the bands of the files, a fiftieth of them by satellite.
void spreadOverBands(const BenchDir& dir) {
    tbl::Database db;
    db.open(dir.path("kisarivi.db"));
    db.exec(
        "UPDATE kisarivi SET Band = CASE CAST(Kusonumero AS INTEGER) % 5 WHEN 0 THEN 50 WHEN 1 "
        "THEN 433 WHEN 2 THEN 1296 ELSE 144 END, Muoto = CASE WHEN CAST(Kusonumero AS INTEGER) "
        "% 50 = 0 THEN 'Sat' ELSE Muoto END, Pvm = date('2000-01-01', '+' || (CAST(Kusonumero "
        "AS INTEGER) % 365) || ' days')");
}

// "GCMWin vienti": the five files from every contest's QSOs, with the main window's normal view
// put back after them.
void GcmwinExport(benchmark::State& state) {
    BenchDir dir(kContests, kRowsPerContest);
    spreadOverBands(dir);
    TKisadata data(dir.path());
    data.Table1.last();
    int locators = 0;
    for (auto _ : state) {
        locators = 0;
        for (const io::GcmwinFile& file : io::writeGcmwinFiles(data)) locators += file.locators;
    }
    if (locators != kContests * kRowsPerContest + kContests * kRowsPerContest / 50) {
        state.SkipWithError("locators were lost");
    }
    state.counters["qsos"] = double(kContests * kRowsPerContest);
}
BENCHMARK(GcmwinExport)->Unit(benchmark::kMillisecond);

// "Tallenna" of the worked squares list: a year of 144 MHz QSOs of every contest.
void SquareListSave(benchmark::State& state) {
    BenchDir dir(kContests, kRowsPerContest);
    spreadOverBands(dir);
    TKisadata data(dir.path());
    data.Table1.last();
    const io::SquareListChoice year{
        .band = "144", .from = QDate(1999, 12, 31), .to = QDate(2000, 12, 31), .bigSquares = true};
    int qsos = 0;
    for (auto _ : state) qsos = io::saveSquareList(data, year, dir.path("ruudut.txt")).qsos;
    state.counters["qsos"] = double(qsos);
}
BENCHMARK(SquareListSave)->Unit(benchmark::kMillisecond);

}  // namespace
