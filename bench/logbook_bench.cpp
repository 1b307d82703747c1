#include <benchmark/benchmark.h>

#include "bench_workdir.h"
#include "db/qso_events.h"
#include "db/totals.h"

namespace {

// Opening the tables and moving to the newest contest, with 100,000 rows in 200 contests.
void OpenAndMoveToNewest(benchmark::State& state) {
    BenchDir dir(200, 500);
    for (auto _ : state) {
        TKisadata data(dir.path());
        data.Table1.last();
        benchmark::DoNotOptimize(data.Table2.recordCount());
    }
}
BENCHMARK(OpenAndMoveToNewest)->Unit(benchmark::kMillisecond);

// Moving from one contest to the next, the grid's rows read again: 2,000 rows a contest.
void MoveToNextContest(benchmark::State& state) {
    BenchDir dir(20, 2000);
    TKisadata data(dir.path());
    data.Table1.first();
    for (auto _ : state) {
        data.Table1.next();
        if (data.Table1.eof()) data.Table1.first();
        benchmark::DoNotOptimize(data.Table2.recordCount());
    }
}
BENCHMARK(MoveToNextContest)->Unit(benchmark::kMillisecond);

// One QSO logged at the end of a contest: append, call, locator, reports, store, with the
// duplicate check, the square marking, the backup line and the totals.
void LogQso(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    TKisadata data(dir.path());
    data.Table3.edit();
    data.Table3Hasl->setAsFloat(1);
    data.Table3.post();
    data.Table1.last();
    // Logging fills the row with the call-sign event detached and checks the repeat itself.
    tbl::Detached callCheck(data.Table2Kutsu->OnChange);
    int n = 0;
    for (auto _ : state) {
        const QString call = QStringLiteral("OH%1ZZ").arg(n++);
        if (workedOnBand(data, call, 144.0) > 0) state.SkipWithError("a repeat");
        data.Table2.append();
        data.Table2Kutsu->setAsString(call);
        data.Table2Rsta->setAsString("59");
        data.Table2Rsts->setAsString("59");
        data.Table2Qra->setAsString("KP14RA");
        data.Table2.post();
    }
}
BENCHMARK(LogQso)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same row stored by SQLite alone: one insert and its commit.
void BareInsertCommit(benchmark::State& state) {
    BenchDir dir(1, 10000);
    TKisadata data(dir.path());
    tbl::Statement insert(data.db,
                          "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, "
                          "Kutsu, Qra, Rsta, Rsts) VALUES (2, ?1, 'OH1ZZ', 'KP14RA', "
                          "'59', '59')");
    int n = 20000;
    for (auto _ : state) {
        insert.bind(1, double(n++));
        insert.step();
        insert.reset();
    }
}
BENCHMARK(BareInsertCommit)->Unit(benchmark::kMillisecond);

// "Laske uudelleen": square marking from the first row, then the totals.
void Recalculate(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    TKisadata data(dir.path());
    data.Table1.last();
    for (auto _ : state) {
        data.Table2.first();
        markSquares(data);
        recomputeTotals(data);
        data.Table2.first();
    }
}
BENCHMARK(Recalculate)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The locator proposal of a call: its first stored QSO in any contest, 100,000 rows.
void CallLookup(benchmark::State& state) {
    BenchDir dir(200, 500);
    TKisadata data(dir.path());
    QString echo;
    data.hooks.setQraEcho = [&](const QString& qra) { echo = qra; };
    data.hooks.qrahaku = [] { return true; };
    data.Table1.last();
    data.Table2.last();
    for (auto _ : state) {
        data.Table2.edit();
        data.Table2Kutsu->setAsString("OH3X3");
    }
    benchmark::DoNotOptimize(echo);
}
BENCHMARK(CallLookup)->Unit(benchmark::kMillisecond);

}  // namespace
