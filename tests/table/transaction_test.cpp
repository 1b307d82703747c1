/*
 * Drives a scoped transaction guard against a real SQLite file and checks what reaches the file.
 * Work is done through one connection while a second one reads the file back, so uncommitted rows
 * stay out of the answer. A guard that goes out of scope without a commit rolls its level back and
 * runs the callback it was given, which the tests count. Nested levels, a failing statement and a
 * failing commit are tried in turn.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/table/errors.h"
#include "platform/table/sqlite.h"

using tbl::Transaction;

namespace {

// One table of numbers; storing 13 fails as a full disk would, at the statement.
class TransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            QFile file(path());
            file.open(QIODevice::WriteOnly);
        }
        db.open(path());
        // RAISE(ABORT) undoes the failing INSERT alone and leaves the transaction open, so rows
        // stored before it vanish only when the guard rolls back.
        db.exec(R"(
            CREATE TABLE luku (x INTEGER);
            CREATE TRIGGER refuse BEFORE INSERT ON luku WHEN NEW.x = 13
                BEGIN SELECT RAISE(ABORT, 'levy täynnä'); END;
        )");
    }

    QString path() const { return dir.filePath("t.db"); }
    void store(int x) { db.exec(QStringLiteral("INSERT INTO luku VALUES (%1)").arg(x)); }

    // What the file holds, read by a connection of its own: only committed work.
    QString inFile() const {
        tbl::Database reader;
        reader.open(path());
        tbl::Statement numbers(reader,
                               "SELECT group_concat(x, ',') FROM (SELECT x FROM luku "
                               "ORDER BY x)");
        // An aggregate without GROUP BY returns one row even for an empty table; its null becomes
        // an empty string here.
        return numbers.step() ? numbers.column(0).toString() : QString();
    }

    // Declared before the connection and so destroyed after it: the database closes before its
    // directory is removed.
    QTemporaryDir dir;
    tbl::Database db;
    int rollbacks = 0;
    std::function<void()> counted = [this] { ++rollbacks; };
};

TEST_F(TransactionTest, AFailureInTheSecondStatementLeavesNothingOfTheFirst) {
    try {
        // The guard lives inside the try block: unwinding destroys it before the handler runs, so
        // the rollback is over when the checks begin.
        Transaction both(db, counted);
        store(1);
        store(13);
        both.commit();
        ADD_FAILURE() << "the second statement was stored";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("levy täynnä"))) << e.what();
    }
    EXPECT_EQ(inFile(), "");
    EXPECT_EQ(rollbacks, 1);
    EXPECT_FALSE(db.inTransaction());
    store(2);
    EXPECT_EQ(inFile(), "2") << "later statements are stored at once again";
}

TEST_F(TransactionTest, OnlyCommitStoresTheWorkAndAReturnWithoutItUndoesIt) {
    {
        Transaction kept(db, counted);
        store(1);
        kept.commit();
    }
    {
        Transaction leftEarly(db, counted);
        store(2);
    }
    EXPECT_EQ(inFile(), "1");
    EXPECT_EQ(rollbacks, 1);
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST_F(TransactionTest, AnInnerLevelBelongsToTheOuterOne) {
    {
        Transaction outer(db);
        store(1);
        {
            // Leaving this scope takes back 2 but not the outer level's 1, so the file holds 1,3
            // after the outer commit.
            Transaction undone(db);
            store(2);
        }
        {
            Transaction kept(db);
            store(3);
            kept.commit();
        }
        EXPECT_EQ(inFile(), "") << "an inner commit stores nothing by itself";
        outer.commit();
    }
    EXPECT_EQ(inFile(), "1,3");
    {
        Transaction outer(db);
        Transaction inner(db);
        store(4);
        inner.commit();
    }
    EXPECT_EQ(inFile(), "1,3") << "an outer rollback takes the inner commit with it";
    EXPECT_FALSE(db.inTransaction());
}

int refuseEveryCommit(void*) {
    return 1;
}

// Two ways the commit itself fails: refused with the transaction left open (a deferred foreign
// key checked at the commit), and rolled back by SQLite (a commit hook that says no, as SQLite
// itself rolls back after a full disk or an I/O error).
TEST_F(TransactionTest, AFailedCommitStoresNothingThrowsAndRunsTheRollbackWork) {
    struct Case {
        const char* name;
        std::function<void(tbl::Database&)> refuse;
    };
    const Case cases[] = {
        {"deferred foreign key",
         [](tbl::Database& db) {
             // No isa row 7 exists, so an insert into luku leaves an orphan in lapsi. The
             // constraint is deferred: the INSERT passes and the violation surfaces at the commit.
             db.exec(R"(
                 PRAGMA foreign_keys = ON;
                 CREATE TABLE IF NOT EXISTS isa (id INTEGER PRIMARY KEY);
                 CREATE TABLE IF NOT EXISTS lapsi (
                     isa INTEGER REFERENCES isa (id) DEFERRABLE INITIALLY DEFERRED);
                 CREATE TRIGGER orphan AFTER INSERT ON luku
                     BEGIN INSERT INTO lapsi VALUES (7); END;
             )");
         }},
        {"commit hook",
         [](tbl::Database& db) { sqlite3_commit_hook(db.handle(), refuseEveryCommit, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rollbacks = 0;
        c.refuse(db);
        {
            Transaction refused(db, counted);
            store(1);
            EXPECT_THROW(refused.commit(), tbl::EngineError);
            EXPECT_EQ(rollbacks, 1);
            EXPECT_FALSE(db.inTransaction());
        }
        EXPECT_EQ(rollbacks, 1) << "the destructor of a failed commit does nothing more";
        // The hook goes first: while installed it would turn the commit of the DROP into a
        // rollback as well. The trigger must go too, or the next case would fail on the foreign
        // key before reaching its hook.
        sqlite3_commit_hook(db.handle(), nullptr, nullptr);
        db.exec("DROP TRIGGER IF EXISTS orphan");
        EXPECT_EQ(inFile(), "");
    }
}

}  // namespace
