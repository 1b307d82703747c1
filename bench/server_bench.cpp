// The shared log with the server on this machine, at 10,000 rows in the contest: F2 until the
// row and the totals are stored, and the time until another position shows the QSO.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../tests/server/pg_server.h"
#include "../tests/server/position.h"
#include "platform/server/pg.h"

namespace {

constexpr int rowsBefore = 10000;

// Shared by both benchmarks: a server, a contest of 10,000 rows and two positions showing it. When
// the server does not start, the constructor returns with a_ and b_ null, so a benchmark must test
// server before it touches them.
struct Station {
    Station() : server(PgServer::start()) {
        if (!server) return;
        double number = 0;
        {
            // The block closes this position before the two measured ones open; only the contest's
            // number outlives it.
            Position maker(server->address());
            maker.caughtUp();
            maker.newContest("VHF-testi");
            number = maker.data->Table1Kisanumero->asFloat();
        }
        // The earlier rows straight into the server, as other positions would have logged them.
        const pg::ServerAddress a = server->address();
        auto c = pg::Connection::open(a.keywords(), a.values());
        // $1 is the contest and n runs from 1 to $2: row 1234 gets the call OH1234, the locator
        // KP34LE and the Qrb 334.
        c->exec(
            "INSERT INTO kisarivi.kisarivi (\"Kisanumero\", \"Kusonumero\", \"Kutsu\", "
            "\"Qra\", \"Qrb\", \"Band\", \"Mode\", \"Muoto\", \"Utc\", \"Pvm\") SELECT $1, n, "
            "'OH' || n, 'KP' || lpad((n % 100)::text, 2, '0') || 'LE', n % 900, 144, 'SSB', "
            "'Tropo', '12:00', '2026-12-21' FROM generate_series(1, $2) AS n",
            {QByteArray::number(number), QByteArray::number(rowsBefore)});
        a_ = std::make_unique<Position>(a);
        b_ = std::make_unique<Position>(a);
        for (Position* p : {a_.get(), b_.get()}) {
            p->caughtUp();
            p->show(number);
        }
    }
    std::unique_ptr<PgServer> server;
    std::unique_ptr<Position> a_, b_;
    int next = 0;
};

Station& station() {
    // Built at the first call, so that call must come after main has made the QCoreApplication.
    static Station s;
    return s;
}

QString nextCall(Station& s) {
    // Counts on across both benchmarks from OG1; the OG prefix keeps these calls apart from the OH
    // calls already stored.
    return QStringLiteral("OG%1").arg(++s.next);
}

void F2StoredWithTotals(benchmark::State& state) {
    Station& s = station();
    if (!s.server) {
        state.SkipWithError("PostgreSQL-palvelimen ohjelmia ei löydy");
        return;
    }
    for (auto _ : state) {
        if (s.a_->enter(nextCall(s), "KP30LE") != LogResult::Stored) state.SkipWithError("F2");
        // Waiting for the other position is not part of this time, but the next entry should start
        // with both level.
        state.PauseTiming();
        Position::until([&] { return s.b_->rows() == s.a_->rows(); });
        state.ResumeTiming();
    }
    state.counters["rivejä"] = s.a_->rows();
}
BENCHMARK(F2StoredWithTotals)->Unit(benchmark::kMillisecond)->Iterations(200);

void VisibleAtTheOtherPosition(benchmark::State& state) {
    Station& s = station();
    if (!s.server) {
        state.SkipWithError("PostgreSQL-palvelimen ohjelmia ei löydy");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Read before the entry, because the row may reach b_ before enter returns.
        const int before = s.b_->rows();
        s.a_->enter(nextCall(s), "KP31LE");
        Position::until([&] { return s.b_->rows() > before; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(VisibleAtTheOtherPosition)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Station& s = station();
    // A static object would outlive app, so its parts are released here, the positions before
    // their server.
    s.a_.reset();
    s.b_.reset();
    s.server.reset();
    benchmark::Shutdown();
    return 0;
}
