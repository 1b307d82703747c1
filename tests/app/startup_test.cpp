/*
 * Runs start-up against temporary working directories and checks both the order of its steps and
 * its refusals: a missing or foreign table file, a directory without write permission, and files
 * held by another copy. Start-up in this process goes through Session, whose step hook reports
 * each position; the cases that need another user or a second process launch OTHER_COPY. Each
 * refusal is bracketed by two snapshot() calls, which must be equal to show that the refused start
 * changed no file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSet>

#include "app_test.h"

namespace {

using namespace app_test;

// Called from inside the step hook, this tells which windows exist at that very moment, shown or
// hidden.
QSet<QString> windowNames() {
    QSet<QString> names;
    for (const QWidget* w : QApplication::topLevelWidgets()) names << w->objectName();
    return names;
}

// The bytes of every file of the directory, and which files there are.
QByteArray snapshot(const QString& directory) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QDir dir(directory);
    // Sorting by name gives two calls the same order and so the same hash for unchanged files. The
    // name is hashed before the content, so a renamed, added or removed file shows as well. A file
    // that cannot be opened adds only its name.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        hash.addData(name.toUtf8());
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) hash.addData(file.readAll());
    }
    return hash.result();
}

// The hook records the state at each step, and the checks run once start-up is over. A step is
// reported after its window is made and before the next one is: at position 2 "tilasto" exists and
// "Asematiedot" does not.
TEST(Startup, TheSplashNamesEachWindowAsItIsCreatedAndSkipsPosition16) {
    struct Expected {
        int position;
        QString label;
        const char* window;  // null: the data module
    };
    // These are 20 entries for positions 1 to 21 without 16, so index and position part ways near
    // the end: expected[15] is position 17.
    const Expected expected[] = {
        {1, "QSOt asemaan", "Qsotasemaan"}, {2, "Tilastot", "tilasto"},
        {3, "Asematiedot", "Asematiedot"},  {4, "Awardianomus", "awardianomus"},
        {5, "Tietokannat", nullptr},        {6, "EDI-tiedoston avaus", "Ediavaus"},
        {7, "Esikatselu", "Esikatselu"},    {8, "Lokaattorikartta", "Form1"},
        {9, "Kilpailulista", "Kisahaku"},   {10, "UTC-kello", "Kello"},
        {11, "Kuntarekisteri", "kuntarek"}, {12, "Välimatkan laskenta", "vali"},
        {13, "QSO-lista", "kusolista"},     {14, "Tarratulostus", "Tarrat"},
        {15, "Suunnannäyttö", "Suunta"},    {17, "Workitut ruudut", "workitut2"},
        {18, "Lokiliuska", "liuska"},       {19, "PVM-valinta", "Datevalinta"},
        {20, "Voicebug", "VBlomake"},       {21, "About-ruutu", "About"},
    };
    struct Seen {
        int position;
        QString label;
        QSet<QString> windows;
        bool dataModule, splashShowing;
        int barMaximum;
    };
    std::vector<Seen> seen;

    WorkDir dir;
    Session session(dir);
    StartupHooks hooks;
    hooks.step = [&](int position, const QString& label) {
        seen.push_back({position, label, windowNames(), Kisadata != nullptr,
                        Startti && Startti->isVisible(), Startti ? Startti->baari->maximum() : 0});
    };
    ASSERT_TRUE(session.start(hooks));

    // A fatal check, because the loop below uses the index of seen to read expected.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        const Expected& step = expected[i];
        SCOPED_TRACE(step.position);
        EXPECT_EQ(seen[i].position, step.position);
        EXPECT_EQ(seen[i].label, step.label);
        EXPECT_TRUE(seen[i].splashShowing);
        EXPECT_EQ(seen[i].barMaximum, 21);
        // The main window, the splash and the date range window come before the steps.
        for (const char* first : {"Kilpalomake", "Startti", "pvmvali"}) {
            EXPECT_TRUE(seen[i].windows.contains(first)) << first;
        }
        // Checked in both directions: Kisadata must still be null at positions 1 to 4 and be set
        // from 5 on.
        EXPECT_EQ(seen[i].dataModule, step.position >= 5) << "the tables open at step 5";
        if (step.window) {
            EXPECT_TRUE(seen[i].windows.contains(step.window)) << step.window;
        }
        // Position 5 has no window name, so at position 4 this check is skipped and the data
        // module check above covers the step instead.
        if (i + 1 < seen.size() && expected[i + 1].window) {
            EXPECT_FALSE(seen[i].windows.contains(expected[i + 1].window))
                << expected[i + 1].window << " is made by the next step";
        }
    }
    EXPECT_FALSE(session.program->Startti->isVisible()) << "the splash closes at the end";
    EXPECT_FALSE(session.window().isVisible()) << "the message loop shows the main window";
    EXPECT_EQ(QApplication::applicationName(), "Tuiskuri");
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST(Startup, ABadWorkingDirectoryEndsStartUpNamingTheFileAndTouchesNothing) {
    struct Case {
        const char* name;
        std::function<void(const WorkDir&)> spoil;
        QString file;
    };
    const Case cases[] = {
        {"missing table", [](const WorkDir& d) { QFile::remove(d.path("kunnat.db")); },
         "kunnat.db"},
        {"not an SQLite file",
         [](const WorkDir& d) {
             // The file becomes 200 times 25 bytes, 5000 bytes of plain text, so it exists and can
             // be read but lacks the header of an SQLite database.
             QFile f(d.path("ruudut.db"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray("Tama ei ole tietokanta.\r\n").repeated(200));
         },
         "ruudut.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir;
        c.spoil(dir);
        // Taken after the spoiling, so the damage itself is part of the state that must stay
        // unchanged.
        const QByteArray before = snapshot(dir.path());
        std::vector<int> positions;
        {
            // The session lives in an inner block so that it is destroyed before the global
            // pointers and the directory are checked below.
            Session session(dir);
            StartupHooks hooks;
            hooks.step = [&](int p, const QString&) { positions.push_back(p); };
            EXPECT_FALSE(session.start(hooks));
            ASSERT_EQ(session.errors.size(), 1);
            EXPECT_TRUE(session.errors[0].contains(c.file)) << session.errors[0].toStdString();
            // Step 5 is reported only once the tables are open, so a failure there leaves 4 as the
            // last position seen.
            EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4})) << "nothing after the tables";
        }
        EXPECT_EQ(Kilpalomake, nullptr) << "no window is left";
        EXPECT_EQ(Kisadata, nullptr);
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// Root may write into any directory, so for this case start-up runs in an unprivileged child
// process, as the operator's own program would.
TEST(Startup, AWorkingDirectoryWithoutWritePermissionEndsStartUp) {
    WorkDir dir;
    // The table files stay readable and writable for their owner and for others, which leaves the
    // directory's own permissions as the only obstacle. Others matter because the child may run as
    // user 65534, who does not own the files.
    for (const QString& file : TKisadata::tableFiles()) {
        QFile(dir.path(file))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadOther | QFileDevice::WriteOther);
    }
    // Read and execute let the child list the directory and open files in it; without write it can
    // create none there.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly));
    const QByteArray before = snapshot(dir.path());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");  // the exit status is the program's own
    child.setProcessEnvironment(env);
    if (geteuid() == 0) {
        child.setChildProcessModifier([] {
            // The group has to change first, since a process that has given up root may no longer
            // change it. Status 3 keeps a failure here apart from the 1 expected of a refused
            // start, and _exit skips the exit handlers inherited from the test process.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        });
    }
    child.start(OTHER_COPY, {dir.path()});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString message = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 1) << message.toStdString();
    EXPECT_TRUE(message.contains("kisa.db")) << message.toStdString();
    EXPECT_TRUE(message.contains("ei voi kirjoittaa")) << message.toStdString();
    // Removing entries from a directory needs write permission on it, so the owner gets it back
    // before WorkDir goes out of scope.
    QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner);
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(Startup, ASecondCopyInTheSameFolderIsRefused) {
    WorkDir dir;
    QProcess first;
    first.start(OTHER_COPY, {dir.path()});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Waiting for the line "ready" keeps the second start from running ahead of the first copy.
    ASSERT_TRUE(first.waitForReadyRead(60000)) << first.readAllStandardError().toStdString();
    ASSERT_EQ(first.readLine().trimmed(), "ready");
    // Both snapshots are taken while the first copy is running, so whatever it may write when it
    // ends does not count against the second.
    const QByteArray before = snapshot(dir.path());
    {
        Session second(dir);
        EXPECT_FALSE(second.start());
        ASSERT_EQ(second.errors.size(), 1);
        EXPECT_TRUE(second.errors[0].contains("kisa.db")) << second.errors[0].toStdString();
        EXPECT_TRUE(second.errors[0].contains("toisen ohjelman käytössä"))
            << second.errors[0].toStdString();
    }
    EXPECT_EQ(snapshot(dir.path()), before);
    // Closing the child's standard input is the signal for it to end; it must then exit with 0.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);

    Session later(dir);
    EXPECT_TRUE(later.start()) << "the files are free once the first copy has ended";
}

}  // namespace
