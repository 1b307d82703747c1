// The table engine's errors in the operator's words: the file they concern, the cause by SQLite's
// result code, and SQLite's own text after it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "platform/table/errors.h"
#include "platform/table/sqlite.h"
#include "small_tmpfs.h"

// Stands outside the unnamed namespace because gtest finds PrintTo through the namespace of the
// argument's type, and QString belongs to the global one.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

void makeFile(const QString& path, const QString& sql) {
    QFile(path).open(QIODevice::WriteOnly);
    tbl::Database maker;
    maker.open(path);
    maker.exec(sql);
}

// Two table files of a working directory: kisa.db opened, kisarivi.db attached to it.
class Files {
  public:
    explicit Files(const QString& folder) : folder_(folder) {
        makeFile(path("kisa.db"), "CREATE TABLE kisa (Kisanumero INTEGER PRIMARY KEY)");
        // The reference is deferred, so a row with an unknown Kisa is accepted by the INSERT and
        // refused at the commit. Its target kilpailu is in this same file, since an SQLite foreign
        // key cannot reach into another attached one.
        makeFile(path("kisarivi.db"),
                 "CREATE TABLE kilpailu (Numero INTEGER PRIMARY KEY); "
                 "CREATE TABLE kisarivi (Nro INTEGER UNIQUE, Kutsu TEXT NOT NULL, "
                 "Kisa INTEGER REFERENCES kilpailu (Numero) DEFERRABLE INITIALLY DEFERRED)");
        db.open(path("kisa.db"));
        db.attach(path("kisarivi.db"), "kisarivi");
        // SQLite leaves foreign keys unchecked unless the connection asks for it; without this the
        // commit that must be refused would succeed.
        db.exec("PRAGMA foreign_keys = ON");
    }
    QString path(const QString& file) const { return QDir(folder_).filePath(file); }

    QString folder_;
    tbl::Database db;
};

// The message of the error that the work throws; empty when it throws none.
QString messageOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const tbl::StorageError& e) {
        return e.message();
    } catch (const tbl::EngineError& e) {
        return "not a StorageError: " + e.message();
    }
    return {};
}

// One step carries out an INSERT to its end; of a SELECT it fetches the first row, which is enough
// to meet a lock.
void run(tbl::Database& db, const QString& sql) {
    tbl::Statement statement(db, sql);
    statement.step();
}

TEST(StorageErrors, NameTheFileAndTheCauseInFinnishWithTheEnginesText) {
    QTemporaryDir dir;
    Files files(dir.path());
    tbl::Database& db = files.db;
    run(db, "INSERT INTO kisarivi.kisarivi (Nro, Kutsu) VALUES (1, 'OH1AA')");
    const QString folder = QDir::toNativeSeparators(dir.path());

    struct Case {
        const char* name;
        std::function<void()> work;
        QString message;
    };
    const Case cases[] = {
        {"a missing value",
         [&] { run(db, "INSERT INTO kisarivi.kisarivi (Nro, Kutsu) VALUES (2, NULL)"); },
         "kisarivi.db: arvo puuttuu kentästä Kutsu (NOT NULL constraint failed: "
         "kisarivi.Kutsu)"},
        {"a value of another row",
         [&] { run(db, "INSERT INTO kisarivi.kisarivi (Nro, Kutsu) VALUES (1, 'OH2AA')"); },
         "kisarivi.db: kentän Nro arvo on jo toisella rivillä (UNIQUE constraint failed: "
         "kisarivi.Nro)"},
        {"no file known: the directory's files",
         [&] {
             db.exec("BEGIN");
             // The second BEGIN fails without concerning a table, so the message names the folder.
             // The first one stays open until the ROLLBACK after the loop, which the later
             // Transaction needs.
             db.exec("BEGIN");
         },
         "hakemiston " + folder +
             " taulutiedostot: tietokantavirhe (cannot start a transaction within a "
             "transaction)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf(c.work), c.message) << c.name;
    }
    db.exec("ROLLBACK");

    // A commit that a deferred constraint refuses names the files that the transaction wrote.
    const QString refused = messageOf([&] {
        tbl::Transaction both(db);
        run(db, "INSERT INTO kisa (Kisanumero) VALUES (5)");
        // No kilpailu row has the number 9, so this leaves an open reference that commit() then
        // meets. Both files have been written by then, and the message lists both.
        run(db, "INSERT INTO kisarivi.kisarivi (Nro, Kutsu, Kisa) VALUES (3, 'OH3AA', 9)");
        both.commit();
    });
    EXPECT_EQ(refused,
              "kisa.db, kisarivi.db: rivi viittaa riviin, jota ei ole (FOREIGN KEY constraint "
              "failed)");
}

TEST(StorageErrors, AReadOnlyFileAndALockedOneAreNamed) {
    QTemporaryDir dir;
    Files files(dir.path());
    tbl::Database& db = files.db;
    // The same file is attached a second time, read-only and under the name vain. The message must
    // still give the file's own name and not vain.
    db.exec("ATTACH DATABASE 'file:" + files.path("kisarivi.db") + "?mode=ro' AS vain");
    EXPECT_EQ(messageOf([&] { run(db, "INSERT INTO vain.kisarivi (Kutsu) VALUES ('OH1AA')"); }),
              "kisarivi.db: tiedosto on vain luettavissa (attempt to write a readonly database)");
    db.exec("DETACH DATABASE vain");

    tbl::Database other;
    other.open(files.path("kisarivi.db"));
    other.exec("PRAGMA locking_mode = EXCLUSIVE");
    other.exec("BEGIN EXCLUSIVE");
    EXPECT_EQ(messageOf([&] { run(db, "SELECT count(*) FROM kisarivi.kisarivi"); }),
              "kisarivi.db: tiedosto on toisen ohjelman käytössä (database is locked)");
}

TEST(StorageErrors, AFullDiskIsSaidInFinnish) {
    SmallTmpfs disk(1024 * 1024);
    REQUIRE_MOUNTED(disk);
    // The tables are made before fill() because making them takes space. Declared after the disk,
    // Files is destroyed before the unmount.
    Files files(disk.path());
    tbl::Database& db = files.db;
    ASSERT_TRUE(disk.fill());
    const QString message = messageOf([&] {
        // Rows until the file needs a page more than the disk has.
        for (int nro = 10; nro < 10000; ++nro) {
            // The first INSERT that throws ends the loop, as messageOf() catches outside it. The
            // 9990 rows of 200 characters make nearly 2 MB, more than the whole 1 MiB disk, so the
            // space runs out before the numbers do.
            run(db, QStringLiteral("INSERT INTO kisarivi.kisarivi (Nro, Kutsu) VALUES (%1, '%2')")
                        .arg(nro)
                        .arg(QString(200, 'X')));
        }
    });
    EXPECT_EQ(message,
              "kisarivi.db: levy on täynnä; QSOja ei voi tallentaa ennen kuin levyltä vapautetaan "
              "tilaa (database or disk is full)");
}

}  // namespace
