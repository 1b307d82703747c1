// The working directory that the program uses, and its making on first use: only when none of
// the six table files is there, never over a file, and a partial set named as missing files.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "app/working_directory.h"
#include "db/kisadata.h"
#include "platform/table/errors.h"

namespace {

// The build passes this folder in as a macro. The tests copy tables out of it and compare against
// it, and none of them writes to it itself.
const QString kDelivered = QStringLiteral(TUISKURI_TABLES_DIR);

// Gives the SHA-256 digest of a file, or an empty array when it cannot be opened. Two missing
// files therefore compare equal, so a test that relies on equal digests needs another check that
// the file is there.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Replaces whatever the file held. ASSERT_TRUE returns only from this helper, so a test goes on
// after a failed write, although it is marked as failed.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Keeps the order of tableFiles(), so a full set can be compared with that list directly. A
// directory that does not exist gives an empty list.
QStringList tablesIn(const QString& directory) {
    QStringList present;
    for (const QString& file : TKisadata::tableFiles()) {
        if (QFile::exists(QDir(directory).filePath(file))) present << file;
    }
    return present;
}

TEST(WorkingDirectory, TheOptionThenTablesHereThenTheEnvironmentThenHome) {
    QTemporaryDir withTables, empty;
    write(QDir(withTables.path()).filePath("kunnat.db"), "x");  // one file is enough
    struct Case {
        const char* name;
        workdir::Sources sources;
        QString chosen;
    };
    // Each case drops the source that won the one before, so the cases pin the order of
    // precedence. The option and the environment are taken as they stand, while home gets the
    // subfolder Tuiskuri added.
    const Case cases[] = {
        {"--dir", {"/valittu", withTables.path(), "/ymparisto", "/koti"}, "/valittu"},
        {"tables here",
         {std::nullopt, withTables.path(), "/ymparisto", "/koti"},
         withTables.path()},
        {"TUISKURI_DIR", {std::nullopt, empty.path(), "/ymparisto", "/koti"}, "/ymparisto"},
        {"home", {std::nullopt, empty.path(), "", "/koti"}, "/koti/Tuiskuri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(workdir::choose(c.sources), c.chosen);
    }
}

TEST(WorkingDirectory, AnEmptyOrNewDirectoryIsMadeFromTheDeliveredTables) {
    QTemporaryDir root;
    // The first directory exists and is empty; the second lacks its parent too. By then the root
    // holds tables, which must not count as a set for the folder below it.
    for (const QString& directory : {root.path(), root.filePath("uusi/Tuiskuri")}) {
        SCOPED_TRACE(directory.toStdString());
        EXPECT_TRUE(workdir::makeOnFirstUse(directory, kDelivered));
        for (const QString& file : TKisadata::tableFiles()) {
            const QString copy = QDir(directory).filePath(file);
            EXPECT_EQ(contentOf(copy), contentOf(QDir(kDelivered).filePath(file)))
                << file.toStdString();
            // The program edits its tables, so the copies must be writable whatever the delivered
            // files allow. A copy that was never made fails here as well, which equal empty
            // digests would hide.
            EXPECT_TRUE(QFileInfo(copy).isWritable()) << file.toStdString();
        }
        EXPECT_NO_THROW(TKisadata data(directory));
    }
}

TEST(WorkingDirectory, ARelativeDirIsTakenFromTheCurrentDirectory) {
    QTemporaryDir current;
    // The relative path is joined to the current directory given in the sources, not to that of
    // the test process, and comes back as a full path.
    const QString made = workdir::prepared({"loki/uusi", current.path(), "", "/koti"}, kDelivered);
    EXPECT_EQ(made, current.filePath("loki/uusi"));
    EXPECT_EQ(tablesIn(made), TKisadata::tableFiles());
}

TEST(WorkingDirectory, AFullOrPartialSetIsLeftAsItIsAndAPartialOneNamesTheMissingFile) {
    QTemporaryDir full, partial;
    ASSERT_TRUE(workdir::makeOnFirstUse(full.path(), kDelivered));
    const QString ownLog = QDir(full.path()).filePath("kisarivi.db");
    // The log now holds text that differs from the delivered table, so any copying over it would
    // change the digest.
    write(ownLog, "oma loki");
    const QByteArray before = contentOf(ownLog);
    EXPECT_FALSE(workdir::makeOnFirstUse(full.path(), kDelivered));
    EXPECT_EQ(contentOf(ownLog), before);

    write(QDir(partial.path()).filePath("kisa.db"), "oma kilpailutaulu");
    const QByteArray own = contentOf(QDir(partial.path()).filePath("kisa.db"));
    // One file out of six is enough to stop the making: the result is false, no file is added and
    // the one present keeps its content.
    EXPECT_FALSE(workdir::makeOnFirstUse(partial.path(), kDelivered));
    EXPECT_EQ(tablesIn(partial.path()), QStringList{"kisa.db"});
    EXPECT_EQ(contentOf(QDir(partial.path()).filePath("kisa.db")), own);
    try {
        TKisadata data(partial.path());
        ADD_FAILURE() << "a partial set opened";
    } catch (const tbl::EngineError& e) {
        // Only the start of the message is pinned. kisa.db holds plain text here, yet the error
        // has to name the absent kisarivi.db.
        EXPECT_TRUE(
            e.message().startsWith("Taulutiedostoa kisarivi.db ei voi avata: tiedostoa ei ole"))
            << e.message().toStdString();
    }
}

TEST(WorkingDirectory, WithoutTheDeliveredTablesNothingIsMadeAndTheDirectoryIsNamed) {
    QTemporaryDir root;
    const QString directory = root.filePath("Tuiskuri");
    try {
        workdir::makeOnFirstUse(directory, root.filePath("share/tuiskuri/tables"));
        ADD_FAILURE() << "made without tables";
    } catch (const tbl::EngineError& e) {
        EXPECT_EQ(e.message(), "Työhakemistoa " + directory +
                                   " ei voi tehdä: ohjelman mukana tulevia taulutiedostoja ei "
                                   "ole hakemistossa " +
                                   root.filePath("share/tuiskuri/tables"));
    }
    // The delivered tables must be looked for before the directory is created, so that a failure
    // leaves not even an empty folder behind.
    EXPECT_FALSE(QFile::exists(directory));
}

TEST(WorkingDirectory, TheDeliveredTablesAreFoundBesideTheInstalledOrTheBuiltProgram) {
    QTemporaryDir installed, built, neither;
    // Lays out a full set of tables in a folder, which is created first because QFile::copy does
    // not make missing directories.
    const auto place = [](const QString& tables) {
        QDir().mkpath(tables);
        for (const QString& file : TKisadata::tableFiles()) {
            QFile::copy(QDir(kDelivered).filePath(file), QDir(tables).filePath(file));
        }
    };
    place(installed.filePath("share/tuiskuri/tables"));
    place(built.filePath("tables"));
    place(neither.filePath("share/tuiskuri/tables"));
    QFile::remove(neither.filePath("share/tuiskuri/tables/varustus.db"));  // not all six
    // The argument is the folder of the program file: from bin the tables are at
    // ../share/tuiskuri/tables, from app at ../tables. With no complete set in either place the
    // installed path is still returned.
    EXPECT_EQ(workdir::deliveredTables(installed.filePath("bin")),
              installed.filePath("share/tuiskuri/tables"));
    EXPECT_EQ(workdir::deliveredTables(built.filePath("app")), built.filePath("tables"));
    EXPECT_EQ(workdir::deliveredTables(neither.filePath("bin")),
              neither.filePath("share/tuiskuri/tables"));
}

TEST(WorkingDirectory, TheWindowTakesDirWithItsValueAndLeavesTheRest) {
    struct Case {
        std::vector<const char*> args;
        std::optional<QString> dir;
        std::vector<const char*> left;
    };
    // A word that begins with a dash is not taken as the value of --dir. Then, as when the value
    // is missing, the arguments stay untouched.
    const Case cases[] = {
        {{"tuiskuri", "--dir", "/loki", "-x"}, "/loki", {"tuiskuri", "-x"}},
        {{"tuiskuri", "--dir=/loki"}, "/loki", {"tuiskuri"}},
        {{"tuiskuri", "--dir"}, std::nullopt, {"tuiskuri", "--dir"}},
        {{"tuiskuri", "--dir", "--export"}, std::nullopt, {"tuiskuri", "--dir", "--export"}},
        {{"tuiskuri"}, std::nullopt, {"tuiskuri"}},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
        // The array ends in a null pointer as the one given to main does, and that null has to
        // move down with the arguments: in the first case argc goes from 4 to 2 and argv[2] must
        // be null.
        argv.push_back(nullptr);
        int argc = int(c.args.size());
        EXPECT_EQ(workdir::takeDirOption(argc, argv.data()), c.dir);
        EXPECT_EQ(std::vector<const char*>(argv.begin(), argv.begin() + argc), c.left);
        EXPECT_EQ(argv[size_t(argc)], nullptr);
    }
}

// The program run from a folder without tables, in a fresh home directory.
struct Ended {
    int status;
    QString err;
};
// Runs the real program to its end, for at most a minute. A program that does not start or finish
// fails the expectation, but a result is still returned.
Ended runProgram(const QString& folder, const QProcessEnvironment& env, const QStringList& args) {
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.start(TUISKURI_PROGRAM, args);
    EXPECT_TRUE(program.waitForFinished(60000));
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

TEST(WorkingDirectory, ACommandInAFreshHomeMakesTheDirectoryOnFirstUse) {
    QTemporaryDir home, elsewhere, chosen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    // A value inherited from the developer's shell would come before the home directory and spoil
    // the first run.
    env.remove("TUISKURI_DIR");
    // In a build with the address sanitizer, leaks reported at exit would change the exit status
    // checked below.
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    const QStringList exportLog{"--export", "edi",      "--contest",
                                "1",        "--output", elsewhere.filePath("loki.edi")};
    const Ended first = runProgram(elsewhere.path(), env, exportLog);
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(tablesIn(home.filePath("Tuiskuri")), TKisadata::tableFiles());
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("loki.edi")));
    // The folder of the run must stay without tables also for the second run, since tables there
    // would come before the environment.
    EXPECT_EQ(tablesIn(elsewhere.path()), QStringList());

    // Home has a full set by now, yet the variable comes before it, and its folder is made in
    // turn.
    env.insert("TUISKURI_DIR", chosen.filePath("loki"));
    const Ended second = runProgram(elsewhere.path(), env, exportLog);
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(tablesIn(chosen.filePath("loki")), TKisadata::tableFiles());
}

}  // namespace
