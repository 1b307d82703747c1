#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/table/storage.h"
#include "platform/table/table.h"

using tbl::Table;

namespace {

// The view holds its rows' rowids and reads a row's values when they are asked for. Whatever is
// done to it, it shows what one query of the file shows, linked, ordered and filtered the same
// way: the query here is written out by hand, independently of the engine's.
class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = dir.filePath("t.db");
        QFile(path).open(QIODevice::WriteOnly);
        db.open(path);
        db.exec(R"(
            CREATE TABLE kisa (Kisanumero FLOAT);
            CREATE UNIQUE INDEX Table1Index1 ON kisa (Kisanumero);
            INSERT INTO kisa VALUES (1), (2), (3);
            CREATE TABLE rivi (Kisanumero FLOAT, Kusonumero FLOAT, Kutsu VARCHAR(10),
                               Band FLOAT, Qra VARCHAR(6));
            CREATE UNIQUE INDEX Table2Index1 ON rivi (Kisanumero, Kusonumero);
            CREATE INDEX call ON rivi (Kutsu COLLATE NOCASE);
        )");
        tbl::Transaction filling(db);
        tbl::Statement insert(db, "INSERT INTO rivi VALUES (?1, ?2, ?3, ?4, ?5)");
        for (int i = 0; i < 400; ++i) {
            insert.bind(1, double(1 + i % 3));
            insert.bind(2, double(400 - i));  // stored against the order
            insert.bind(3, calls[size_t(i) % calls.size()]);
            insert.bind(4, i % 5 == 0 ? QVariant() : QVariant(i % 2 ? 144.0 : 432.0));
            insert.bind(5, i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("KP%1AA").arg(i % 9)));
            insert.step();
            insert.reset();
        }
        filling.commit();
        contests = std::make_unique<Table>(db, "main", "kisa");
        rows = std::make_unique<Table>(db, "main", "rivi");
        contests->open();
        rows->open();
        rows->setMasterSource(contests.get());
        rows->setMasterFields("Kisanumero");
    }

    struct Row {
        qint64 rowid;
        QString call;
        QVariant band;
        double number;
    };

    // The rows the view must show, in its order, read from the file.
    std::vector<Row> fileRows() {
        static const char* const orders[] = {"Kisanumero, Kusonumero", "Kutsu COLLATE NOCASE",
                                             "Qra, Band"};
        tbl::Statement query(db, QStringLiteral("SELECT rowid, Kutsu, Band, Kusonumero FROM rivi "
                                                "WHERE Kisanumero = ?1 ORDER BY %1, rowid")
                                     .arg(QLatin1String(orders[order])));
        query.bind(1, contest);
        std::vector<Row> result;
        while (query.step()) {
            const QVariant band = query.column(2);
            if (filtered && !passes(band, query.column(1).toString())) continue;
            result.push_back({query.column(0).toLongLong(), query.column(1).toString(),
                              band.isNull() ? QVariant() : QVariant(band.toDouble()),
                              query.column(3).toDouble()});
        }
        return result;
    }

    // Every row of the view and its values, the count and the current row against the file.
    void expectTheFile(const std::string& step) {
        const std::vector<Row> expected = fileRows();
        ASSERT_EQ(rows->recordCount(), int(expected.size())) << step;
        for (int r = 0; r < rows->recordCount(); ++r) {
            const Row& row = expected[size_t(r)];
            ASSERT_EQ(rows->rowidAt(r), row.rowid) << step << ", row " << r;
            EXPECT_EQ(rows->viewValue(r, rows->field("Kutsu")).toString(), row.call) << step;
            EXPECT_EQ(rows->viewValue(r, rows->field("Band")), row.band) << step;
            EXPECT_EQ(rows->rawValue(r, rows->field("Kusonumero")).toDouble(), row.number) << step;
        }
        EXPECT_EQ(rows->recNo() > 0, !expected.empty()) << step;
        expectAPass(expected, 0, step);
        expectAPass(expected, std::max(0, rows->recordCount() - 3), step);
    }

    // A pass from a row to the end visits each row once, in the view's order, with the fields it
    // asked for as the file holds them.
    void expectAPass(const std::vector<Row>& expected, int from, const std::string& step) {
        const tbl::Field& call = rows->field("Kutsu");
        const tbl::Field& band = rows->field("Band");
        int next = from;
        rows->forEachRow(
            {&call, &band},
            [&](int row, const Table::Values& values) {
                ASSERT_EQ(row, next++) << step;
                EXPECT_EQ(values[size_t(call.index())].toString(), expected[size_t(row)].call)
                    << step;
                EXPECT_EQ(values[size_t(band.index())], expected[size_t(row)].band) << step;
            },
            from);
        EXPECT_EQ(next, std::max(from, rows->recordCount())) << step << ", from " << from;
    }

    void setOrder(int which) {
        order = which;
        if (which == 0) rows->setIndexName("");
        if (which == 1) rows->setIndexName("call");
        if (which == 2) rows->setIndexFieldNames("Qra;Band");
    }

    // The filter reads the call only for rows off the band (the table learns the fields that its
    // filters read as they read them).
    static bool passes(const QVariant& band, const QString& call) {
        return band.toDouble() == 144 || call.startsWith("oh");
    }
    void setFiltered(bool on) {
        filtered = on;
        rows->setFilterCallback([](Table& t) {
            return t.field("Band").asFloat() == 144 || t.field("Kutsu").asString().startsWith("oh");
        });
        rows->setFiltered(on);
    }

    // A locate by call finds the view's first row with it, as the file's rows say.
    void expectLocate(const QString& call, bool caseInsensitive, const std::string& step) {
        const std::vector<Row> expected = fileRows();
        const auto first = std::find_if(expected.begin(), expected.end(), [&](const Row& row) {
            return row.call.compare(call,
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        });
        const bool found = rows->locate("Kutsu", call, {false, caseInsensitive});
        ASSERT_EQ(found, first != expected.end()) << step << " " << call.toStdString();
        if (found) {
            EXPECT_EQ(rows->recNo(), int(first - expected.begin()) + 1) << step;
        }
    }

    // Calls whose order differs by case and by the characters between the capital and the
    // small letters.
    const std::vector<QString> calls{"OH1A", "oh1b", "OH_2", "oh_3", "OH[4",
                                     "Oh2Z", "OH2z", "A_1",  "a1",   "_x"};
    QTemporaryDir dir;
    tbl::Database db;
    std::unique_ptr<Table> contests, rows;
    double contest = 1;
    int order = 0;
    bool filtered = false;
};

TEST_F(ViewTest, AMoveReadsNoValuesAndAskedValuesAreReadForTheirRowsOnly) {
    ASSERT_TRUE(contests->locate("Kisanumero", 2.0));
    contest = 2;
    const qint64 read = rows->rowsRead();
    contests->locate("Kisanumero", 3.0);
    contests->locate("Kisanumero", 2.0);
    EXPECT_EQ(rows->rowsRead(), read) << "the view's rows are counted without their values";
    rows->last();
    rows->prior();
    EXPECT_EQ(rows->rowsRead(), read);
    EXPECT_EQ(rows->field("Kusonumero").asFloat(), fileRows()[size_t(rows->recNo() - 1)].number);
    rows->field("Kutsu").asString();
    EXPECT_EQ(rows->rowsRead(), read + 1) << "the current row is read once";
    expectTheFile("linked to contest 2");
}

TEST_F(ViewTest, AValueOfAPassStaysGoodWhileThePassReadsOtherRows) {
    const QVariant& call = rows->rawValue(0, rows->field("Kutsu"));
    const QString expected = fileRows()[0].call;
    for (int r = 1; r < rows->recordCount(); ++r) rows->rawValue(r, rows->field("Qra"));
    EXPECT_EQ(call.toString(), expected);
}

// A text in a number column reads as empty but the file orders it after the numbers: a row
// posted next to it may take another place in the view than the file gives it, and a pass still
// visits every row once in the view's order.
TEST_F(ViewTest, APassKeepsTheViewsOrderWhereTheFileOrdersOtherwise) {
    db.exec("UPDATE rivi SET Kusonumero = 'x' WHERE rowid = 1");
    rows->refresh();
    rows->append();
    rows->field("Kusonumero").setAsFloat(0.5);
    rows->post();
    std::vector<qint64> visited;
    rows->forEachRow({&rows->field("Kutsu")},
                     [&](int row, const Table::Values&) { visited.push_back(rows->rowidAt(row)); });
    std::vector<qint64> view;
    for (int row = 0; row < rows->recordCount(); ++row) view.push_back(rows->rowidAt(row));
    EXPECT_EQ(visited, view);
}

// Posts in the middle and at the end, deletes, edits that move a row or take it out of the
// filter, other orders and contests, filters on and off: a long random walk, checked after
// every step.
TEST_F(ViewTest, EveryChangeKeepsTheViewAsTheFileShowsIt) {
    std::mt19937 random(16);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    int appended = 0;
    for (int step = 0; step < 250; ++step) {
        const std::string name = "step " + std::to_string(step);
        switch (pick(9)) {
            case 0:
                contest = 1 + pick(3);
                contests->locate("Kisanumero", contest);
                break;
            case 1:
            case 2: {  // a new row anywhere in the order
                rows->append();
                rows->field("Kusonumero").setAsFloat(pick(500) + 0.001 * ++appended);
                rows->field("Kutsu").setAsString(calls[size_t(pick(int(calls.size())))]);
                rows->field("Band").setAsFloat(pick(2) ? 144 : 432);
                rows->post();
                break;
            }
            case 3:
            case 4:
                if (rows->isEmpty()) break;
                rows->moveToRecNo(1 + pick(rows->recordCount()));
                rows->edit();
                if (pick(2)) {
                    rows->field("Kusonumero").setAsFloat(pick(500) + 0.001 * ++appended);
                } else if (pick(2)) {
                    rows->field("Kutsu").setAsString(calls[size_t(pick(int(calls.size())))]);
                } else {
                    rows->field("Band").setAsFloat(pick(2) ? 144 : 432);
                }
                rows->post();
                break;
            case 5:
                if (rows->isEmpty()) break;
                rows->moveToRecNo(1 + pick(rows->recordCount()));
                rows->deleteRecord();
                break;
            case 6: {  // another order keeps the current row
                const tbl::Bookmark current = rows->bookmark();
                setOrder(pick(3));
                if (current.valid()) {
                    EXPECT_EQ(rows->bookmark().rowid, current.rowid) << name;
                }
                break;
            }
            case 7:
                setFiltered(!filtered);
                break;
            case 8:
                expectLocate(calls[size_t(pick(int(calls.size())))], pick(2), name);
                break;
        }
        expectTheFile(name);
        if (HasFatalFailure()) return;
    }
}

// A locate reads the stored bytes of ASCII texts instead of making strings of them: its answer
// is Qt's comparison's for every text, in ASCII or not, whole or at its beginning, in either
// case or not.
TEST(TextMatchTest, TheStoredBytesAnswerAsQtComparesTheStrings) {
    const QString texts[] = {"OH2AB", "oh2ab", "OH2", "", "OH2AB/P", "ÖH2AB", "oh2äb", "[OH]"};
    const QString wanted[] = {"OH2", "oh2ab", "OH2AB", "", "Ö", "ÖH2", "öh", "[oh"};
    int answeredFromBytes = 0;
    for (const QString& text : texts) {
        const QByteArray bytes = text.toUtf8();
        for (const QString& w : wanted) {
            for (const bool prefix : {false, true}) {
                for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
                    const tbl::TextMatch match{w, prefix, cs};
                    const bool qt = prefix ? text.startsWith(w, cs) : text.compare(w, cs) == 0;
                    EXPECT_EQ(match.matches(text), qt)
                        << text.toStdString() << " " << w.toStdString();
                    if (const auto fromBytes = match.matchesAscii(bytes)) {
                        ++answeredFromBytes;
                        EXPECT_EQ(*fromBytes, qt)
                            << text.toStdString() << " " << w.toStdString() << " " << prefix;
                    }
                }
            }
        }
    }
    EXPECT_GT(answeredFromBytes, 0);
}

}  // namespace
