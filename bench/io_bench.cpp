#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QProcess>
#include <map>
#include <memory>
#include <vector>

#include "bench_workdir.h"
#include "io/edi_check.h"
#include "io/import_log.h"
#include "io/save_log.h"
#include "io/text_codec.h"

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

// The rows that the import stores, as SQLite gives them back, and the same rows as the INSERT
// statements of a dump that the sqlite3 shell reads.
struct StoredRows {
    QByteArray insert;  // one INSERT of every column, with parameters
    std::vector<std::vector<QVariant>> rows;
    std::vector<QByteArray> statements;  // one INSERT per row, with the values in its text
};

QString sqlLiteral(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 17);
    if (value.typeId() == QMetaType::LongLong) return QString::number(value.toLongLong());
    return QLatin1Char('\'') + value.toString().replace("'", "''") + QLatin1Char('\'');
}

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
    const QString into = QStringLiteral("INSERT INTO kisarivi (%1) VALUES ").arg(names.join(", "));
    stored.insert = (into + QLatin1Char('(') + places.join(", ") + QLatin1Char(')')).toUtf8();
    for (const auto& row : stored.rows) {
        QStringList values;
        for (const QVariant& value : row) values << sqlLiteral(value);
        stored.statements.push_back((into + '(' + values.join(", ") + ");").toUtf8());
    }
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

// SQLite alone storing the same rows into the same table of a fresh copy, with its own settings
// and the table's indexes, in one transaction: `store` runs the inserts on the open file.
template <class Store>
void sqliteInserts(benchmark::State& state, const Store& store) {
    const StoredRows& stored = importedRows(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<BenchDir>(0, 0);
        sqlite3* db = nullptr;
        sqlite3_open_v2(dir->path("kisarivi.db").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        store(db, stored);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
        }
        state.PauseTiming();
        sqlite3_close(db);
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["qsos"] = double(stored.rows.size());
}

// As the sqlite3 shell reads a dump of the rows: each INSERT statement's text prepared and run.
void SqliteShellInsert(benchmark::State& state) {
    sqliteInserts(state, [&](sqlite3* db, const StoredRows& stored) {
        for (const QByteArray& statement : stored.statements) {
            if (sqlite3_exec(db, statement.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(db));
            }
        }
    });
}
BENCHMARK(SqliteShellInsert)->Apply(inOneContest);

// SQLite's floor: one insert statement prepared once, the values bound for each row.
void SqlitePreparedInsert(benchmark::State& state) {
    sqliteInserts(state, [&](sqlite3* db, const StoredRows& stored) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, stored.insert.constData(), -1, &insert, nullptr);
        for (const auto& row : stored.rows) {
            for (size_t c = 0; c < row.size(); ++c) bindValue(insert, int(c) + 1, row[c]);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    });
}
BENCHMARK(SqlitePreparedInsert)->Apply(inOneContest);

// The whole-process forms of the two: the program's command line and the sqlite3 shell, each
// started as the user starts it, on a fresh copy of the delivered tables made outside the timing.

// Writes bytes into a file of the directory; its path.
QString written(const BenchDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return file.fileName();
}

// Runs a program to its end, its standard input read from `input` when one is given; whether it
// ended normally with status 0.
bool ran(const QString& program, const QStringList& arguments, const QString& input = {}) {
    QProcess process;
    if (!input.isEmpty()) process.setStandardInputFile(input);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

template <class Run>
void freshProcessRuns(benchmark::State& state, const Run& run) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<BenchDir>(0, 0);
        state.ResumeTiming();
        if (!run(*dir)) state.SkipWithError("the process failed");
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["qsos"] = double(state.range(0));
}

// tuiskuri --import edi FILE --dir DIR.
void ImportEdiCommand(benchmark::State& state) {
    const BenchDir files(0, 0);
    const QString edi = written(files, QStringLiteral("loki.edi"), ediFile(int(state.range(0))));
    freshProcessRuns(state, [&](const BenchDir& dir) {
        return ran(QStringLiteral(TUISKURI_PROGRAM),
                   {QStringLiteral("--import"), QStringLiteral("edi"), edi, QStringLiteral("--dir"),
                    dir.path()});
    });
}
BENCHMARK(ImportEdiCommand)->Apply(inOneContest)->UseRealTime();

// sqlite3 kisarivi.db < dump: the same rows as INSERT statements in one transaction.
void SqliteShellCommand(benchmark::State& state) {
    const StoredRows& stored = importedRows(int(state.range(0)));
    QByteArray dump = "BEGIN;\n";
    for (const QByteArray& statement : stored.statements) dump += statement + '\n';
    dump += "COMMIT;\n";
    const BenchDir files(0, 0);
    const QString input = written(files, QStringLiteral("dump.sql"), dump);
    freshProcessRuns(state, [&](const BenchDir& dir) {
        return ran(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), dir.path("kisarivi.db")},
                   input);
    });
}
BENCHMARK(SqliteShellCommand)->Apply(inOneContest)->UseRealTime();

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
