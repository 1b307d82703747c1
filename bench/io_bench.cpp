#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <vector>

#include "bench_workdir.h"
#include "io/import_log.h"
#include "io/save_log.h"

namespace {

void inOneContest(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// An EDI file of the generated contest of `rows` QSOs, as the program writes it. Made once per
// size.
const QByteArray& ediFile(int rows) {
    static std::map<int, QByteArray> files;
    QByteArray& file = files[rows];
    if (file.isEmpty()) {
        BenchDir source(1, rows);
        TKisadata data(source.path());
        data.Table1.last();
        file = io::logFileBytes(io::savedLogOf(data), io::SaveFormat::Reg1test);
    }
    return file;
}

// "Tallenna..." as REG1TEST: the contest's rows read from the QSO table and the file written.
void SaveReg1test(benchmark::State& state) {
    BenchDir dir(1, int(state.range(0)));
    TKisadata data(dir.path());
    data.Table1.last();
    const QString path = dir.path("loki.edi");
    for (auto _ : state) io::saveLog(data, path, 1);
    state.counters["qsos"] = double(data.Table2.recordCount());
}
BENCHMARK(SaveReg1test)->Apply(inOneContest);

// "Avaa..." (and --import edi) of an EDI file: a new contest, every row with its record events,
// the totals at the end, into a fresh copy of the delivered tables opened outside the timing.
void ImportEdi(benchmark::State& state) {
    const QByteArray& file = ediFile(int(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<BenchDir>(0, 0);
        auto data = std::make_unique<TKisadata>(dir->path());
        state.ResumeTiming();
        rows = io::importLog(*data, io::ImportKind::Edi, file).qsos;
        state.PauseTiming();
        data.reset();
        dir.reset();
        state.ResumeTiming();
    }
    if (rows != state.range(0)) state.SkipWithError("rows were lost");
    state.counters["qsos"] = double(rows);
}
BENCHMARK(ImportEdi)->Apply(inOneContest);

// The rows that the import stores, column by column as the file holds them.
struct StoredRows {
    QByteArray insert;  // the INSERT statement of every column
    std::vector<std::vector<QVariant>> rows;
};

const StoredRows& importedRows(int count) {
    static std::map<int, StoredRows> cache;
    StoredRows& stored = cache[count];
    if (!stored.rows.empty()) return stored;
    BenchDir dir(0, 0);
    TKisadata data(dir.path());
    const int contest = io::importLog(data, io::ImportKind::Edi, ediFile(count)).contest;
    tbl::Statement select(data.db, "SELECT * FROM kisarivi.kisarivi WHERE Kisanumero = ?1");
    select.bind(1, double(contest));
    while (select.step()) {
        std::vector<QVariant>& row = stored.rows.emplace_back();
        for (int c = 0; c < select.columnCount(); ++c) row.push_back(select.column(c));
    }
    QStringList names, places;
    for (int c = 0; c < select.columnCount(); ++c) {
        names << select.columnName(c);
        places << QStringLiteral("?%1").arg(c + 1);
    }
    stored.insert = QStringLiteral("INSERT INTO kisarivi (%1) VALUES (%2)")
                        .arg(names.join(", "), places.join(", "))
                        .toUtf8();
    return stored;
}

void bindValue(sqlite3_stmt* insert, int index, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(insert, index);
    } else if (value.typeId() == QMetaType::Double) {
        sqlite3_bind_double(insert, index, value.toDouble());
    } else if (value.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(insert, index, value.toLongLong());
    } else {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(insert, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

// The floor of the import, as the sqlite3 shell stores the same rows into the same table of a
// fresh copy: SQLite's own settings, one transaction, the table's indexes kept.
void SqliteShellInsert(benchmark::State& state) {
    const StoredRows& stored = importedRows(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<BenchDir>(0, 0);
        sqlite3* db = nullptr;
        sqlite3_open_v2(dir->path("kisarivi.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, stored.insert.constData(), -1, &insert, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const auto& row : stored.rows) {
            for (size_t c = 0; c < row.size(); ++c) bindValue(insert, int(c) + 1, row[c]);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
        }
        state.PauseTiming();
        sqlite3_finalize(insert);
        sqlite3_close(db);
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["qsos"] = double(stored.rows.size());
}
BENCHMARK(SqliteShellInsert)->Apply(inOneContest);

}  // namespace
