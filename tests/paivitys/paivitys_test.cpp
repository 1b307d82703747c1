/*
 * Runs the window that adds missing indexes to the contest table, on a kisa.db in a temporary
 * directory, and compares what the window shows with what SQLite then holds. A test first builds
 * an older table from the delivered schema, then calls run(), where the window's first activation
 * starts the update. The outcome is read from the memo, from the collected error messages and
 * through a separate database connection. The table has to be made, or deliberately left out,
 * before run().
 */
#include <gtest/gtest.h>

#include <memory>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "form1.h"

namespace {

// In the order in which the indexes are added: the test of a failure part-way takes the first two
// lines as those written before kisanimi.
const QStringList kProgressLines = {
    QStringLiteral("table1.addindex(\"call\",\"call\",[]);"),
    QStringLiteral("table1.addindex(\"pvm\",\"pvm\",[]);"),
    QStringLiteral("table1.addindex(\"kisanimi\",\"kisanimi\",[]);"),
    QStringLiteral("table1.addindex(\"tyyppi\",\"tyyppi\",[]);"),
    QStringLiteral("table1.addindex(\"totalpoints\",\"totalpoints\",[]);"),
};
const QString kDoneLine = QStringLiteral("Tietokantapäivitys valmis - paina ok.");
// Both the indexes that makeOldTable() leaves out by default and those expected after a full run.
const QStringList kAddedIndexes = {"call", "pvm", "kisanimi", "tyyppi", "totalpoints"};

// A connection of the test's own to a table file.
class Connection {
  public:
    // SQLite normally hands back a handle even when opening fails, which is why the message can be
    // read from db_ and the destructor still closes it.
    explicit Connection(const QString& file) {
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_);
        }
    }
    // Closing also gives up the locks of this connection. It succeeds only with no statement left
    // open, so column() finalizes its own before it returns.
    ~Connection() { sqlite3_close(db_); }
    // A copy would close the same handle twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The text may hold several statements: makeOldTable() passes the whole schema in one call. An
    // error marks the test as failed but does not stop it.
    void exec(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << error << " in " << sql.toStdString();
        }
        // Freeing null does nothing, so the call also suits the case without an error.
        sqlite3_free(error);
    }
    // The first column of every row of a query.
    QStringList column(const QString& sql) {
        QStringList values;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql.toStdString();
        }
        // The statement stays null when the query could not be prepared; the loop is then skipped
        // and the list comes back empty.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite's text is valid only until the next step or the finalize, so it is copied
            // into a QString here. A NULL value becomes an empty string.
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return values;
    }

  private:
    sqlite3* db_ = nullptr;
};

// The delivered contest table's schema, without the CREATE INDEX statements of the given
// indexes: a contest table from an older installation.
QString schemaWithout(const QStringList& indexes) {
    QFile file(QStringLiteral(TUISKURI_SOURCE_DIR "/data/schema/kisa.sql"));
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read the contest schema";
    QStringList kept;
    int dropped = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const auto match =
            QRegularExpression(QStringLiteral("^CREATE INDEX (\\w+) ON")).match(line);
        // The whole line goes, so each of these statements must fit on one line of the schema. For
        // example "CREATE INDEX pvm ON ..." captures pvm and is dropped, while an index that is
        // not in the list is kept.
        if (match.hasMatch() && indexes.contains(match.captured(1))) {
            ++dropped;
            continue;
        }
        kept << line;
    }
    // If an index were renamed in the schema, nothing would be dropped for it and the old table
    // would not be the one the test means.
    EXPECT_EQ(dropped, indexes.size()) << "the schema no longer carries every index to drop";
    return kept.join(QLatin1Char('\n'));
}

class PaivitysTest : public ::testing::Test {
  protected:
    QString kisaDb() const { return QDir(dir.path()).filePath(QStringLiteral("kisa.db")); }

    // Makes kisa.db without the given indexes, with a few contests in it.
    void makeOldTable(const QStringList& missing = kAddedIndexes) {
        // Closed when the function returns, so this connection holds no lock when the tool opens
        // the file.
        Connection db(kisaDb());
        db.exec(schemaWithout(missing));
        db.exec(QStringLiteral(
            "INSERT INTO kisa (Kisanumero, Pvm, Kisanimi, Tyyppi, Totalpoints, Call) VALUES "
            "(1, '2001-03-04', 'Maaliskuun kisa', 'V-U-Kisa', 120, 'OH1AA'),"
            "(2, '2001-04-01', 'Huhtikuun kisa', 'NAC', 80, 'oh2bb')"));
    }

    // Starts the tool in the temporary directory the way the program does: shows its window and
    // lets it become active. The error boxes are collected in `errors`.
    std::unique_ptr<TForm1> run() {
        auto form = std::make_unique<TForm1>(dir.path());
        // Set before show(), because the update starts on activation and may report an error at
        // once. The lambda refers to the fixture, so the window must not outlive the test.
        form->showError = [this](const QString& message) { errors << message; };
        form->show();
        form->activateWindow();
        // The tests read the memo and the errors straight after run(), so they count on the update
        // being over once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }

    static QStringList memoLines(const TForm1& form) {
        const QString text =
            form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        // Splitting an empty text would give a list with one empty string, and the isEmpty()
        // checks on the memo would fail.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    QStringList indexesPresent() {
        // A new connection for each call sees only what the tool has committed to the file.
        Connection db(kisaDb());
        return db.column(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kisa' "
            "ORDER BY name"));
    }

    QStringList filesInDir() const {
        // Hidden and system files count too, so that a leftover journal or temporary file would
        // show.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir;
    QStringList errors;
};

TEST_F(PaivitysTest, AddsTheFiveIndexesReportingEachAndTheEnd) {
    makeOldTable();
    const auto form = run();

    EXPECT_EQ(memoLines(*form), kProgressLines + QStringList{kDoneLine});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The first three are the indexes that the old table keeps. Sorting by character code puts the
    // capital T first, as SQLite's ORDER BY does.
    QStringList expected = QStringList{"Table1Index1", "kisatyyppi", "paivays"} + kAddedIndexes;
    expected.sort();
    EXPECT_EQ(indexesPresent(), expected);
    // Nothing is left beside the table, and the file is free again while the window is open.
    EXPECT_EQ(filesInDir(), QStringList{"kisa.db"});
    Connection other(kisaDb());
    // An exclusive transaction fails while another connection holds a lock, and exec() reports
    // that as a failure.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    other.exec(QStringLiteral("COMMIT"));
}

// Each added index orders by its one field as it is written: ascending, case-sensitive, not
// unique, as the contest list expects.
TEST_F(PaivitysTest, EachIndexCoversItsFieldPlainly) {
    makeOldTable();
    // The window is destroyed at once; only the table it leaves behind matters here.
    run();
    const struct {
        const char* index;
        const char* field;
    } cases[] = {{"call", "Call"},
                 {"pvm", "Pvm"},
                 {"kisanimi", "Kisanimi"},
                 {"tyyppi", "Tyyppi"},
                 {"totalpoints", "Totalpoints"}};
    Connection db(kisaDb());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const QString key = QStringLiteral(
                                "SELECT name || ' ' || coll || ' ' || desc FROM "
                                "pragma_index_xinfo('%1') WHERE key = 1")
                                .arg(QLatin1String(c.index));
        EXPECT_EQ(db.column(key), QStringList{QStringLiteral("%1 BINARY 0").arg(c.field)});
        EXPECT_EQ(db.column(QStringLiteral("SELECT \"unique\" FROM pragma_index_list('kisa') "
                                           "WHERE name = '%1'")
                                .arg(QLatin1String(c.index))),
                  QStringList{"0"});
    }
    // The contests are all still there.
    EXPECT_EQ(db.column(QStringLiteral("SELECT Call FROM kisa INDEXED BY call ORDER BY Call")),
              (QStringList{"OH1AA", "oh2bb"}));
}

TEST_F(PaivitysTest, SecondRunStopsAtTheExistingFirstIndex) {
    makeOldTable();
    run();
    // The count below must cover the second run alone.
    errors.clear();

    const auto second = run();

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("index call already exists")))
        << errors[0].toStdString();
    // The very first index fails, so there is neither a progress line nor the closing line.
    EXPECT_TRUE(memoLines(*second).isEmpty());
}

// A failure part-way keeps the lines of the indexes added before it and adds nothing after it.
TEST_F(PaivitysTest, FailurePartWayKeepsEarlierLinesAndStops) {
    // Four are dropped, so the run adds call and pvm and then meets kisanimi, the third in order.
    makeOldTable({"call", "pvm", "tyyppi", "totalpoints"});  // kisanimi is there already

    const auto form = run();

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("index kisanimi already exists")))
        << errors[0].toStdString();
    EXPECT_EQ(memoLines(*form), kProgressLines.mid(0, 2));
    const QStringList present = indexesPresent();
    EXPECT_TRUE(present.contains("call") && present.contains("pvm"));
    EXPECT_FALSE(present.contains("tyyppi") || present.contains("totalpoints"));
}

TEST_F(PaivitysTest, MissingTableIsAnErrorAndNoFileIsMade) {
    // No table is made first: the tool must open an existing file without creating one.
    const auto form = run();

    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("unable to open database file")))
        << errors[0].toStdString();
    EXPECT_TRUE(memoLines(*form).isEmpty());
    EXPECT_TRUE(filesInDir().isEmpty()) << filesInDir().join(' ').toStdString();
}

// The main program holds its open files as it does here: exclusive locking, one exclusive
// transaction to take the lock.
TEST_F(PaivitysTest, TableHeldByTheMainProgramIsLockedAndGetsNoIndex) {
    makeOldTable();
    {
        Connection mainProgram(kisaDb());
        // In this mode the lock taken by the transaction is not given up at COMMIT but held until
        // the connection closes.
        mainProgram.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        mainProgram.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        mainProgram.exec(QStringLiteral("COMMIT"));

        const auto form = run();

        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QLatin1String("database is locked")))
            << errors[0].toStdString();
        EXPECT_TRUE(memoLines(*form).isEmpty());
    }
    // Outside the block, since the table cannot be read before mainProgram has closed and let go
    // of its lock.
    EXPECT_EQ(indexesPresent(), (QStringList{"Table1Index1", "kisatyyppi", "paivays"}));
}

// The window losing and regaining the activation (an error box, another program) adds nothing.
TEST_F(PaivitysTest, RunsOnlyOnTheFirstActivation) {
    makeOldTable();
    const auto form = run();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // A second update would stop at the existing index call and leave an error here.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(memoLines(*form), kProgressLines + QStringList{kDoneLine});
}

TEST_F(PaivitysTest, MemoCannotBeTypedInto) {
    makeOldTable();
    const auto form = run();
    auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->setFocus();
    // The keys go straight to the memo, so only its own refusal of input keeps the text as it was.
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memoLines(*form), kProgressLines + QStringList{kDoneLine});
}

TEST_F(PaivitysTest, OkClosesTheWindow) {
    makeOldTable();
    const auto form = run();
    ASSERT_EQ(form->windowTitle(), QStringLiteral("Tuiskuri tietokantapäivitys"));
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_EQ(ok->text(), QStringLiteral("OK"));

    QTest::mouseClick(ok, Qt::LeftButton);

    EXPECT_FALSE(form->isVisible());
}

}  // namespace
