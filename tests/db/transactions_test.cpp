// How the commands that change many rows end when the storage refuses part of the work: the
// all-or-nothing commands leave the logbook as it was, a pass keeps the rows it stored, and a
// pass whose commit fails leaves views that show what the files hold.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "db/contest_commands.h"
#include "db/emptying.h"
#include "logbook.h"

namespace {

// A trigger that refuses a statement as a full disk would.
void refuse(tbl::Database& db, const QString& schema, const QString& table, const char* operation,
            const QString& when = {}) {
    db.exec(QStringLiteral("CREATE TRIGGER \"%1\".refuse BEFORE %2 ON \"%3\" %4 BEGIN "
                           "SELECT RAISE(ABORT, 'levy täynnä'); END")
                .arg(schema, QLatin1String(operation), table,
                     when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when));
}

int refuseEveryCommit(void*) {
    return 1;
}

class Storage : public Logbook {
  protected:
    // A contest of four QSOs with locators, another configuration and the station record.
    void SetUp() override {
        Logbook::SetUp();
        newContest("VHF-testi", "KP14RA");
        for (const char* call : {"OH1A", "OH2B", "OH3C", "OH4D"}) qso(call, "KP24RA");
        data->Table6.append();
        data->Table6Kokoonpano->setAsString("Mökki");
        data->Table6.post();
    }

    QVariant stored(const QString& sql) const {
        tbl::Statement select(data->db, sql);
        return select.step() ? select.column(0) : QVariant();
    }

    // The counts of every table's rows in the files and in the views, and where the views are.
    QStringList state() const {
        QStringList counts;
        for (const char* table :
             {"kisa", "kisarivi.kisarivi", "varustus.varustus", "asema.asema"}) {
            counts << stored(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toString();
        }
        for (const tbl::Table* table :
             {&data->Table1, &data->Table2, &data->Table6, &data->Table3}) {
            counts << QString::number(table->recordCount());
        }
        counts << data->Table1Kisanumero->asString() << column(data->Table2Kutsu).join(' ');
        return counts;
    }

    // The QSO rows of the current contest as the file holds them, in QSO-number order.
    QStringList storedDistances() const {
        tbl::Statement select(data->db,
                              "SELECT Qrb FROM kisarivi.kisarivi WHERE Kisanumero = ?1 "
                              "ORDER BY Kusonumero");
        select.bind(1, data->Table1Kisanumero->asFloat());
        QStringList values;
        while (select.step()) values << data->Table2Qrb->displayTextOf(select.column(0));
        return values;
    }

    void changeOwnLocator(const QString& wwl) {
        data->Table1.edit();
        data->Table1Wwl->setAsString(wwl);
    }
};

TEST_F(Storage, AnEmptyingOrAContestDeletionStoppedHalfWayLeavesEveryRow) {
    struct Case {
        const char* name;
        const char* schema;  // and table whose deletion fails, after the others' deletions
        const char* table;
        std::function<void(TKisadata&)> command;
    };
    const Case cases[] = {
        {"emptying", "asema", "asema", [](TKisadata& d) { emptyDatabase(d); }},
        {"contest deletion", "main", "kisa", [](TKisadata& d) { deleteContest(d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refuse(data->db, c.schema, c.table, "DELETE");
        const QStringList before = state();
        EXPECT_THROW(c.command(*data), tbl::EngineError);
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(data->db.inTransaction());
        EXPECT_EQ(data->Table3.state(), tbl::State::Browse);
        data->db.exec(QStringLiteral("DROP TRIGGER \"%1\".refuse").arg(c.schema));
    }
}

TEST_F(Storage, AnOwnLocatorChangeStoppedByARowKeepsTheRowsBeforeIt) {
    refuse(data->db, "kisarivi", "kisarivi", "UPDATE", "NEW.Kutsu = 'OH3C'");
    EXPECT_THROW(changeOwnLocator("KP04RA"), tbl::EngineError);
    EXPECT_EQ(storedDistances(), (QStringList{"195 km", "195 km", "97 km", "97 km"}));
    EXPECT_FALSE(data->db.inTransaction());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// An all-or-nothing pass inside a pass that keeps its work: when it fails, only its own rows go
// back, and the rows of the pass around it are stored with their totals.
TEST_F(Storage, AFailedUndoPassInsideAnotherPassUndoesOnlyItsOwnRows) {
    refuse(data->db, "kisarivi", "kisarivi", "UPDATE", "NEW.Kutsu = 'OH4D'");
    const auto setDistance = [&](const char* call, double km) {
        ASSERT_TRUE(data->Table2.locate("Kutsu", QString::fromLatin1(call)));
        data->Table2.edit();
        data->Table2Qrb->setAsFloat(km);
        data->Table2.post();
    };
    QStringList expected = storedDistances();
    {
        TKisadata::RowPass outer(*data);
        setDistance("OH1A", 500);
        try {
            TKisadata::RowPass inner(*data, TKisadata::RowPass::OnThrow::Undo);
            setDistance("OH2B", 600);
            setDistance("OH4D", 700);
            inner.finish();
            ADD_FAILURE() << "the refused row was stored";
        } catch (const tbl::EngineError&) {
        }
        outer.finish();
    }
    expected[0] = "500 km";
    EXPECT_EQ(storedDistances(), expected);
    EXPECT_EQ(column(data->Table2Qrb), expected) << "the grid shows the file";
    EXPECT_EQ(data->Table1Bestqrb->asFloat(), 500) << "the outer pass's totals";
    EXPECT_FALSE(data->inRowPass());
    EXPECT_FALSE(data->db.inTransaction());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Two ways the last step of a pass fails after every row was written: a commit refused with the
// transaction left open (a deferred foreign key, checked only at the commit), and a commit that
// SQLite turns into a rollback (a commit hook saying no, as SQLite rolls back after a full disk
// or an I/O error while committing).
TEST_F(Storage, APassWhoseCommitFailsLeavesViewsThatShowTheFiles) {
    struct Case {
        const char* name;
        std::function<void(tbl::Database&)> refuseCommit;
    };
    const Case cases[] = {
        {"deferred foreign key",
         [](tbl::Database& db) {
             db.exec(R"(
                 PRAGMA foreign_keys = ON;
                 CREATE TABLE IF NOT EXISTS kisarivi.isa (id INTEGER PRIMARY KEY);
                 CREATE TABLE IF NOT EXISTS kisarivi.lapsi (
                     isa INTEGER REFERENCES isa (id) DEFERRABLE INITIALLY DEFERRED);
                 CREATE TRIGGER kisarivi.orphan AFTER UPDATE ON kisarivi
                     BEGIN INSERT INTO lapsi VALUES (7); END;
             )");
         }},
        {"commit hook",
         [](tbl::Database& db) { sqlite3_commit_hook(db.handle(), refuseEveryCommit, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = column(data->Table2Qrb);
        ASSERT_EQ(before, storedDistances());
        data->Table2.last();
        c.refuseCommit(data->db);
        EXPECT_THROW(changeOwnLocator("KP04RA"), tbl::EngineError);
        sqlite3_commit_hook(data->db.handle(), nullptr, nullptr);
        data->db.exec("DROP TRIGGER IF EXISTS kisarivi.orphan");

        EXPECT_EQ(storedDistances(), before) << "nothing of the pass is stored";
        EXPECT_EQ(column(data->Table2Qrb), before) << "the grid shows the file";
        EXPECT_EQ(data->Table1Wwl->asString(), "KP14RA");
        EXPECT_EQ(data->Table1Wwl->asString(), stored("SELECT Wwl FROM kisa WHERE Kisanumero = " +
                                                      data->Table1Kisanumero->asString())
                                                   .toString());
        EXPECT_EQ(data->Table1.state(), tbl::State::Browse);
        EXPECT_EQ(data->Table2.recNo(), 4) << "back on the row that was current";
        EXPECT_FALSE(data->db.inTransaction());
    }
    changeOwnLocator("KP04RA");
    EXPECT_EQ(column(data->Table2Qrb).count("195 km"), 4) << "the next change is stored";
}

}  // namespace
