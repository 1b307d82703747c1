#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "app/idle_index_build.h"
#include "bench_workdir.h"
#include "db/contest_commands.h"
#include "db/contest_index.h"
#include "db/logging.h"
#include "db/qso_events.h"
#include "db/totals.h"

namespace {

// The sizes of one contest that every edit is measured at.
void inOneContest(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// A log of one contest as it stands after its first recalculation: distances and marks as the
// rules give them. Made once per size; each benchmark works on a copy of it.
const BenchDir& recalculatedLog(int rows) {
    static std::map<int, std::unique_ptr<BenchDir>> logs;
    auto& log = logs[rows];
    if (!log) {
        log = std::make_unique<BenchDir>(1, rows);
        TKisadata data(log->path());
        data.Table1.last();
        recalculateContest(data);
    }
    return *log;
}

// The data module on a copy of the recalculated log, on its contest, with the contest's index
// read (as the main window's idle turns read it after a move) and the main window's turn after
// F2 played by nextTurn().
class OpenLog {
  public:
    explicit OpenLog(int rows) : dir_(recalculatedLog(rows).path()), data_(dir_.path()) {
        data_.Table1.last();
        data_.hooks.totalsPending = [] {};
        data_.contestIndex->buildNow();
    }
    TKisadata& data() { return data_; }
    void nextTurn() { data_.storePendingTotals(); }

  private:
    BenchDir dir_;
    TKisadata data_;
};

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

// A call corrected in the middle row, as the grid stores it: the call's change event with its
// repeat check, the row stored, the totals.
void CorrectCall(benchmark::State& state) {
    OpenLog log(int(state.range(0)));
    TKisadata& data = log.data();
    data.Table2.moveToRecNo(data.Table2.recordCount() / 2);
    const QString calls[] = {data.Table2Kutsu->asString(), QStringLiteral("OH9ZZZ")};
    int n = 0;
    for (auto _ : state) {
        data.Table2.edit();
        data.Table2Kutsu->setAsString(calls[++n % 2]);
        data.Table2.post();
    }
}
BENCHMARK(CorrectCall)->Apply(inOneContest);

// The locator of row 1 corrected: its distance and mark, the marks of the rows after it that
// depend on its squares, the totals shown; the window's next turn, which stores the totals, is
// outside the timing.
void CorrectLocatorOfRow1(benchmark::State& state) {
    OpenLog log(int(state.range(0)));
    TKisadata& data = log.data();
    data.Table2.first();
    const QString locators[] = {data.Table2Qra->asString(), QStringLiteral("KP39XX")};
    int n = 0;
    for (auto _ : state) {
        data.Table2.edit();
        data.Table2Qra->setAsString(locators[++n % 2]);
        data.Table2.post();
        state.PauseTiming();
        log.nextTurn();
        state.ResumeTiming();
    }
}
BENCHMARK(CorrectLocatorOfRow1)->Apply(inOneContest);

// The last row deleted, with the totals; a row is logged back outside the timing.
void DeleteLastRow(benchmark::State& state) {
    OpenLog log(int(state.range(0)));
    TKisadata& data = log.data();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        logQso(data, {.call = QStringLiteral("OH%1ZZ").arg(n++), .locator = "KP14RA"});
        log.nextTurn();
        data.Table2.last();
        state.ResumeTiming();
        data.Table2.deleteRecord();
    }
}
BENCHMARK(DeleteLastRow)->Apply(inOneContest);

// The first Enter after start: the repeat check of the typed call on the band, and the locator
// of its first QSO. The data module is opened anew for each, outside the timing.
void FirstEnterAfterStart(benchmark::State& state) {
    const BenchDir dir(recalculatedLog(int(state.range(0))).path());
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TKisadata>(dir.path());
        data->Table1.last();
        state.ResumeTiming();
        benchmark::DoNotOptimize(workedOnBand(*data, QStringLiteral("OH3X3"), 144.0));
        benchmark::DoNotOptimize(firstLocatorOf(*data, QStringLiteral("OH3X3")));
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstEnterAfterStart)->Apply(inOneContest)->Iterations(5);

// The first F2 after start, which finds the contest's index not yet built (the new-square mark
// asks it). The data module is opened anew for each, outside the timing.
void FirstQsoAfterStart(benchmark::State& state) {
    const BenchDir dir(recalculatedLog(int(state.range(0))).path());
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<TKisadata>(dir.path());
        data->Table1.last();
        data->hooks.totalsPending = [] {};
        state.ResumeTiming();
        if (logQso(*data, {.call = QStringLiteral("OH%1ZZ").arg(n++), .locator = "KP14RA"}) !=
            LogResult::Stored)
            state.SkipWithError("not stored");
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstQsoAfterStart)->Apply(inOneContest)->Iterations(5);

// F2: one QSO logged at the end of the contest (repeat check, new row with its defaults and
// echoed values, distance, new-square mark, backup line, stored) and its totals shown; the
// window's next turn, which stores the totals, is outside the timing. (The first F2 after start,
// which reads the index, is FirstQsoAfterStart.)
void LogQso(benchmark::State& state) {
    OpenLog log(int(state.range(0)));
    TKisadata& data = log.data();
    data.Table3.edit();
    data.Table3Hasl->setAsFloat(1);
    data.Table3.post();
    int n = 0;
    for (auto _ : state) {
        const PendingQso qso{.call = QStringLiteral("OH%1ZZ").arg(n++),
                             .sent = "59",
                             .received = "59",
                             .locator = "KP14RA"};
        if (logQso(data, qso) != LogResult::Stored) state.SkipWithError("not stored");
        state.PauseTiming();
        log.nextTurn();
        state.ResumeTiming();
    }
}
BENCHMARK(LogQso)->Apply(inOneContest);

// One slice of the contest's index as the main window reads it on an idle turn after a move:
// the longest the window keeps a key waiting then.
void IndexSliceOnIdleTurn(benchmark::State& state) {
    OpenLog log(int(state.range(0)));
    ContestIndex& index = *log.data().contestIndex;
    for (auto _ : state) {
        state.PauseTiming();
        index.forget();
        state.ResumeTiming();
        index.buildSome(IdleIndexBuild::kSliceRows);
    }
}
BENCHMARK(IndexSliceOnIdleTurn)->Apply(inOneContest);

// The floor of F2: one row stored by SQLite alone with the files held as the program holds
// them, one insert and its commit.
void BareInsertCommit(benchmark::State& state) {
    OpenLog log(int(state.range(0)));
    tbl::Statement insert(log.data().db,
                          "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, "
                          "Kutsu, Qra, Rsta, Rsts) VALUES (2, ?1, 'OH1ZZ', 'KP14RA', "
                          "'59', '59')");
    int n = 1000000;
    for (auto _ : state) {
        insert.bind(1, double(n++));
        insert.step();
        insert.reset();
    }
}
BENCHMARK(BareInsertCommit)->Apply(inOneContest);

// "Laske uudelleen" on a log that needs it (every distance and mark to be set): the first pass,
// on a fresh copy for each, opened outside the timing.
void FirstRecalculation(benchmark::State& state) {
    const BenchDir stale(1, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<BenchDir>(stale.path());
        auto data = std::make_unique<TKisadata>(dir->path());
        data->Table1.last();
        state.ResumeTiming();
        recalculateContest(*data);
        state.PauseTiming();
        data.reset();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstRecalculation)->Apply(inOneContest);

// The locator proposal of a typed call: its first stored QSO in any contest.
void CallLookup(benchmark::State& state) {
    OpenLog log(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(firstLocatorOf(log.data(), QStringLiteral("OH3X3")));
    }
}
BENCHMARK(CallLookup)->Apply(inOneContest);

}  // namespace
