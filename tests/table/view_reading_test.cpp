/*
 * Reads a small table through its view, where neighbouring rows share values, and checks that each
 * row still shows its own. The fixture fills the file through one connection, closes it, and opens
 * the table through another. The tests then read by row number, edit one row, and reorder the view
 * by field names or by a named index. Expected orders are written as lists of calls, whose letter
 * case tells apart rows with otherwise equal calls.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/table/table.h"

namespace {

// Rows whose values repeat from row to row, as modes, reports and dates do in a log, with the
// forms that a file written by another program may hold: empty texts beside nulls, whole numbers
// stored as integers, reals or texts.
class ViewReading : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = dir.filePath("t.db");
        QFile(path).open(QIODevice::WriteOnly);
        {
            tbl::Database setup;
            setup.open(path);
            // The dates stay text in SQLite, since '2024-05-07' does not look like a number; the
            // table has to turn them into QDate when they are read.
            setup.exec(R"(
                CREATE TABLE rivi (Nro FLOAT, Kutsu VARCHAR(10), Muoto VARCHAR(6), Band FLOAT,
                                   Pvm DATE);
                CREATE UNIQUE INDEX Table2Index1 ON rivi (Nro);
                CREATE INDEX call ON rivi (Kutsu COLLATE NOCASE);
                INSERT INTO rivi VALUES (1, 'OH1AB', 'Tropo', 144, '2024-05-07'),
                                        (2, 'oh1aa', 'Tropo', 144.0, '2024-05-07'),
                                        (3, 'OH1AA', '', '144', '2024-05-07'),
                                        (4, 'OH1A', NULL, 432.5, NULL),
                                        (5, 'OH1B', NULL, NULL, NULL),
                                        (6, 'oh1ab', 'Tropo', 144, '2024-05-08');
            )");
        }
        db.open(path);
        rows = std::make_unique<tbl::Table>(db, "main", "rivi");
        rows->open();
    }

    QVariant value(int row, const char* field) const {
        // Rows count from 0 in the order the view has at the moment, so after a reorder the same
        // number may mean another record.
        return rows->viewValue(row, rows->field(QString::fromLatin1(field)));
    }
    QStringList calls() const {
        QStringList result;
        for (int row = 0; row < rows->recordCount(); ++row)
            result << value(row, "Kutsu").toString();
        return result;
    }

    QTemporaryDir dir;
    tbl::Database db;
    // Declared last and so destroyed first, while the connection it reads through still exists.
    std::unique_ptr<tbl::Table> rows;
};

TEST_F(ViewReading, EveryRowReadsAsStoredWhateverTheRowAboveHolds) {
    const QVariant empty;
    EXPECT_EQ(value(0, "Muoto"), QVariant(QStringLiteral("Tropo")));
    EXPECT_EQ(value(1, "Muoto"), QVariant(QStringLiteral("Tropo")));
    EXPECT_EQ(value(2, "Muoto").toString(), QString());
    EXPECT_FALSE(value(3, "Muoto").isValid()) << "a null after an empty text";
    EXPECT_EQ(value(5, "Muoto"), QVariant(QStringLiteral("Tropo")));
    for (int row : {0, 1, 2, 5}) EXPECT_EQ(value(row, "Band"), QVariant(144.0)) << row;
    EXPECT_EQ(value(3, "Band"), QVariant(432.5));
    EXPECT_FALSE(value(4, "Band").isValid());
    EXPECT_EQ(value(2, "Pvm"), QVariant(QDate(2024, 5, 7)));
    EXPECT_FALSE(value(3, "Pvm").isValid());
    EXPECT_EQ(value(5, "Pvm"), QVariant(QDate(2024, 5, 8)));
}

TEST_F(ViewReading, AValueSharedWithTheRowAboveChangesInItsOwnRowOnly) {
    // Record numbers start at 1 and view rows at 0: record 2 is row 1, whose Tropo also stands in
    // row 0 above it.
    rows->moveToRecNo(2);
    rows->edit();
    rows->field("Muoto").setValue(QStringLiteral("Es"));
    rows->post();
    EXPECT_EQ(value(0, "Muoto"), QVariant(QStringLiteral("Tropo")));
    EXPECT_EQ(value(1, "Muoto"), QVariant(QStringLiteral("Es")));
}

// Empty keys first, then the keys' order, equal keys in the order of the file.
TEST_F(ViewReading, AnOrderByOneFieldOrdersEveryType) {
    struct Case {
        const char* fields;
        QStringList calls;
    };
    // A null comes before an empty text: by Muoto the nulls OH1A and OH1B precede OH1AA, though
    // OH1AA was stored earlier. By Band the null OH1B leads, the four rows with 144 follow as
    // stored, and 432.5 is last.
    const Case cases[] = {
        {"Kutsu", {"OH1A", "OH1AA", "OH1AB", "OH1B", "oh1aa", "oh1ab"}},  // letters by their case
        {"Band", {"OH1B", "OH1AB", "oh1aa", "OH1AA", "oh1ab", "OH1A"}},
        {"Pvm", {"OH1A", "OH1B", "OH1AB", "oh1aa", "OH1AA", "oh1ab"}},
        {"Muoto", {"OH1A", "OH1B", "OH1AA", "OH1AB", "oh1aa", "oh1ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The orders are set one after another on the same open table, so ties must fall back to
        // the file's order and not to the previous one: by Band, OH1AB comes before OH1AA again.
        rows->setIndexFieldNames(QString::fromLatin1(c.fields));
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(ViewReading, ACaseInsensitiveOrderFoldsTheLettersWhereTheTextsDiffer) {
    // This index is declared NOCASE, so oh1aa (record 2) and OH1AA (record 3) are equal keys and
    // stay in that order, and both precede OH1AB.
    rows->setIndexName("call");
    EXPECT_EQ(calls(), (QStringList{"OH1A", "oh1aa", "OH1AA", "OH1AB", "oh1ab", "OH1B"}))
        << "equal keys keep the order of the file";
    rows->setIndexName(QString());
    EXPECT_EQ(calls(), (QStringList{"OH1AB", "oh1aa", "OH1AA", "OH1A", "OH1B", "oh1ab"}));
}

}  // namespace
