/*
 * Opens folders of table files through TKisadata, in good and bad condition, and checks what is
 * read, refused or stored. Each test has a WorkDir of its own; openError() turns a refusal into
 * text, and equal digests before and after show that the table files were left alone. Where
 * another user or program is needed, the test forks. The child reports by its exit code or through
 * a pipe, because a failed expectation in it would not reach the parent.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "db/kisadata.h"
#include "small_tmpfs.h"
#include "workdir.h"

namespace {

// Hashes the contents of the table files one after another. A missing file adds no bytes, so a
// folder lacking one can still be compared with itself. Other files, such as a journal, do not
// show here.
QByteArray digestOf(const WorkDir& dir) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& file : TKisadata::tableFiles()) {
        QFile f(dir.path(file));
        f.open(QIODevice::ReadOnly);
        hash.addData(f.readAll());
    }
    return hash.result();
}

// Returns an empty text if the folder opens; the tables are then closed again before the return.
// Only TableOpenError is caught, so another exception ends the test.
QString openError(const QString& directory) {
    try {
        TKisadata data(directory);
    } catch (const TableOpenError& e) {
        return e.file() + QStringLiteral(": ") + e.message();
    }
    return {};
}

void appendQso(TKisadata& data, const QString& call, double ohc) {
    data.Table2.append();
    data.Table2Kusonumero->setAsFloat(data.Table2.recordCount() + 1);
    data.Table2Kutsu->setAsString(call);
    data.Table2Ohc->setAsFloat(ohc);
    data.Table2Qrb->setAsFloat(250);
    data.Table2.post();
}

TEST(Kisadata, OpensOnTheDeliveredTablesWithTheStandardLog) {
    WorkDir dir;
    TKisadata data(dir.path());
    EXPECT_EQ(data.Table1.recordCount(), 1);
    EXPECT_EQ(data.Table1Kisanimi->asString(), "Vakioloki");
    EXPECT_EQ(data.Table5.recordCount(), 462);
    EXPECT_EQ(data.Table4.recordCount(), 400);
    EXPECT_EQ(data.Table3Gmt->asTime(), QTime(2, 0));
    EXPECT_TRUE(data.Table2.isEmpty());
}

TEST(Kisadata, LookedUpMunicipalityAndNeverStoredPoints) {
    WorkDir dir;
    TKisadata data(dir.path());
    // Points come from this handler when a row is read, which is why the field shows 250 while the
    // file holds none.
    data.Table2.OnCalcFields = [&](tbl::Table&) { data.Table2Pist->setAsFloat(250); };
    appendQso(data, "OH9QZX", 91);
    EXPECT_EQ(data.Table2kunta->asString(), "Helsinki");
    EXPECT_EQ(data.Table2Ohc->displayText(), "091");
    EXPECT_EQ(data.Table2Pist->asFloat(), 250);
    appendQso(data, "OH1A", 999);
    EXPECT_EQ(data.Table2kunta->asString(), "") << "no municipality 999";

    // count(Pist) skips nulls: two rows and a count of 0 mean that both were stored without
    // points.
    tbl::Statement stored(data.db, "SELECT count(*), count(Pist) FROM kisarivi.kisarivi");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.column(0).toInt(), 2);
    EXPECT_EQ(stored.column(1).toInt(), 0) << "points are never written";
}

TEST(Kisadata, BadWorkingDirectoriesEndOpeningNamingTheFileAndTouchNothing) {
    struct Case {
        const char* name;
        std::function<void(WorkDir&)> spoil;
        QString file;
    };
    const Case cases[] = {
        {"missing file", [](WorkDir& d) { QFile::remove(d.path("kunnat.db")); }, "kunnat.db"},
        {"not a database",
         [](WorkDir& d) {
             QFile f(d.path("varustus.db"));
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write(QByteArray(2048, 'x'));
         },
         "varustus.db"},
        {"another table in the file",
         [](WorkDir& d) {
             // QFile::copy does not overwrite, so the old file has to go first.
             QFile::remove(d.path("asema.db"));
             QFile::copy(d.path("ruudut.db"), d.path("asema.db"));
         },
         "asema.db"},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        c.spoil(dir);
        // Taken after the spoiling, so a difference could only come from the attempt to open.
        const QByteArray before = digestOf(dir);
        const QString error = openError(dir.path());
        EXPECT_TRUE(error.startsWith(c.file)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.file + " ei voi avata")) << c.name;
        EXPECT_EQ(digestOf(dir), before) << c.name;
    }
}

// Root may write anywhere, so the operator is played by an unprivileged child process.
TEST(Kisadata, AWorkingDirectoryWithoutWritePermissionIsRefused) {
    WorkDir dir;
    for (const QString& file : TKisadata::tableFiles()) {
        // The files themselves stay writable for everyone and only the folder loses its write
        // permission, so the refusal must come from the folder.
        QFile(dir.path(file))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadOther | QFileDevice::WriteOther);
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QByteArray before = digestOf(dir);
    const pid_t child = fork();
    if (child == 0) {
        // The groups are given up before the user, since a process that is no longer root may not
        // change them. Run by an ordinary user, the child keeps its identity, and the folder is
        // closed to its owner too. Exit code 2 means that the change failed, 1 that the error was
        // not the expected one.
        if (getuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(2);
        }
        const QString error = openError(dir.path());
        // _exit ends the child without running destructors, so its copy of dir is not destroyed a
        // second time.
        _exit(error.startsWith("kisa.db") && error.contains("ei voi kirjoittaa") ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
    EXPECT_EQ(digestOf(dir), before);
    // Without write permission an ordinary user could not remove the files from the folder
    // afterwards.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A second program on the same folder must be refused while the first holds the files.
TEST(Kisadata, ASecondProgramOnTheSameFolderIsRefused) {
    WorkDir dir;
    TKisadata first(dir.path());
    const pid_t child = fork();
    if (child == 0) {
        const QString error = openError(dir.path());
        _exit(error.contains("toisen ohjelman käytössä") ? 0 : 1);
    }
    int status = 0;
    // The parent waits here with first still open, so the files are held for as long as the child
    // tries.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Another program holding one file, as a reader, a writer or an exclusive holder: the file
// named is the one held.
TEST(Kisadata, AFileHeldByAnotherProgramIsTheOneNamed) {
    struct Case {
        const char* name;
        QStringList hold;
    };
    // In SQLite a plain BEGIN locks nothing; it is the SELECT that takes the read lock, kept until
    // the transaction ends. Even that is enough for a refusal.
    const Case cases[] = {
        {"a reader", {"BEGIN", "SELECT count(*) FROM kunnat"}},
        {"a writer", {"BEGIN IMMEDIATE"}},
        {"an exclusive holder", {"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE"}},
    };
    for (const Case& c : cases) {
        WorkDir dir;
        tbl::Database other;
        other.open(dir.path("kunnat.db"));
        // Each statement is gone after its turn, but the transaction belongs to the connection and
        // stays open until other is destroyed.
        for (const QString& sql : c.hold) {
            tbl::Statement statement(other, sql);
            statement.step();
        }
        const QByteArray before = digestOf(dir);
        const QString error = openError(dir.path());
        EXPECT_TRUE(
            error.startsWith("kunnat.db: Taulutiedostoa kunnat.db ei voi avata: tiedosto "
                             "on toisen ohjelman käytössä (database is locked)"))
            << c.name << ": " << error.toStdString();
        EXPECT_EQ(digestOf(dir), before) << c.name;
    }
}

// Holding the files writes nothing: on a full disk the log opens, so that it can be saved to
// another disk, and a store says that the disk is full.
TEST(Kisadata, OpensOnAFullDiskWritingNothingAndAStoreSaysTheDiskIsFull) {
    SmallTmpfs disk(2 * 1024 * 1024);
    REQUIRE_MOUNTED(disk);
    WorkDir dir(disk.path());
    // Filled only after the tables have been copied in, which need room themselves.
    ASSERT_TRUE(disk.fill());
    const QByteArray before = digestOf(dir);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);

    TKisadata data(dir.path());
    EXPECT_EQ(digestOf(dir), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files) << "no journal was made";
    EXPECT_EQ(data.Table1Kisanimi->asString(), "Vakioloki");
    try {
        appendQso(data, "OH9QZX", 91);
        ADD_FAILURE() << "a row was stored on a full disk";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(
            e.message().startsWith("kisarivi.db: levy on täynnä; QSOja ei voi tallentaa "
                                   "ennen kuin levyltä vapautetaan tilaa ("))
            << e.message().toStdString();
    }
}

TEST(Kisadata, AStoredRowSurvivesTheProcessBeingKilled) {
    WorkDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        TKisadata data(dir.path());
        appendQso(data, "OH9QZX", 640);
        // Sent only after post() has returned, so the parent cannot kill the child before the row
        // is stored.
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        // Keeps the tables open until the signal comes. SIGKILL cannot be handled, so nothing is
        // closed in an orderly way.
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    // Once the child has been waited for, its hold on the files is gone; before that, opening them
    // could be refused.
    waitpid(child, nullptr, 0);

    TKisadata data(dir.path());
    // Without the link to the current contest the table shows every row, so the count covers the
    // whole file.
    data.Table2.setMasterFields("");
    ASSERT_EQ(data.Table2.recordCount(), 1);
    EXPECT_EQ(data.Table2Kutsu->asString(), "OH9QZX");
}

}  // namespace
