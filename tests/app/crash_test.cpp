#include <signal.h>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <vector>

#include "app_test.h"

namespace {

using namespace app_test;

// Logs "oh9qzx kp14ra 599s 599 640o" with F2 in a process of its own on a new VHF contest 2,
// and kills the process once it says it has logged.
void logAndKill(const WorkDir& dir, const QStringList& options = {}) {
    addContest(dir, {2, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 0});
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(env);
    child.start(LOG_ONE_QSO, QStringList{dir.path(), "oh9qzx kp14ra 599s 599 640o"} + options);
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "logged") << child.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

double storedTotal(const WorkDir& dir) {
    return sql(dir.path("kisa.db"), "SELECT Totalpoints FROM kisa WHERE Kisanumero = 2").toDouble();
}

// The program logs a QSO with F2 in a process of its own and is killed right after; the row and
// the contest's totals are in the files.
TEST(Crash, AQsoLoggedWithF2IsInTheFilesWhenTheProgramIsKilledRightAfter) {
    WorkDir dir;
    logAndKill(dir);

    const QString rows = dir.path("kisarivi.db");
    EXPECT_EQ(sql(rows, "SELECT COUNT(*) FROM kisarivi WHERE Kisanumero = 2"), 1.0);
    EXPECT_EQ(sql(rows,
                  "SELECT Kutsu || ' ' || Qra || ' ' || Rsta || ' ' || Rsts || ' ' || Ohc "
                  "FROM kisarivi WHERE Kisanumero = 2"),
              "OH9QZX KP14RA 599 599 640.0");
    EXPECT_GT(storedTotal(dir), 433);
    EXPECT_FALSE(QFile::exists(dir.path("summat.kesken"))) << "nothing was left behind";
}

// F2 commits the row alone and stores its totals on the next turn. Killed between the two, the
// program finds at its next start that they were left behind, and shows and stores them.
TEST(Crash, TotalsLeftBehindByAKillAfterF2AreStoredAtTheNextStart) {
    WorkDir dir;
    logAndKill(dir, {"before-totals"});
    ASSERT_EQ(sql(dir.path("kisarivi.db"), "SELECT COUNT(*) FROM kisarivi WHERE Kisanumero = 2"),
              1.0);
    ASSERT_EQ(storedTotal(dir), 0) << "killed after the row's commit, before the totals'";

    Session next(dir);
    ASSERT_TRUE(next.startAndShow()) << next.errors.join('\n').toStdString();
    // Asked through the program's own connection: it holds the files.
    tbl::Statement select(next.data().db, "SELECT Totalpoints FROM main.kisa WHERE Kisanumero = 2");
    ASSERT_TRUE(select.step());
    const double stored = select.column(0).toDouble();
    EXPECT_GT(stored, 433);
    EXPECT_EQ(next.find<QLineEdit>("DBEdit6")->text(), QString::number(stored));
    EXPECT_EQ(next.find<QLineEdit>("DBEdit10")->text(), "1") << "the new square";
    EXPECT_TRUE(next.errors.isEmpty()) << next.errors.join('\n').toStdString();

    EXPECT_FALSE(QFile::exists(dir.path("summat.kesken"))) << "the mark of the totals left behind";
}

// A logout, a shutdown or a closed terminal signals the program: it closes as the operator's
// close does, storing the edit in progress, and ends. A second signal, as a closing terminal
// may send, does not cut the close short. A question open at that moment is closed as its
// cancel, and the command under it ends before the program does.
TEST(Signals, SigtermAndSighupStoreThePendingEditAndEndTheProgram) {
    struct Case {
        const char* edit;
        std::vector<int> sent;
        const char* file;
        const char* stored;  // the value, as a query
        QString expected;
    };
    const Case cases[] = {
        {"header",
         {SIGTERM},
         "kisa.db",
         "SELECT Kisanimi FROM kisa WHERE Kisanumero = 3",
         "Syystesti"},
        {"grid",
         {SIGHUP, SIGTERM},
         "kisarivi.db",
         "SELECT Rsts FROM kisarivi WHERE Kisanumero = 3 AND Kusonumero = 1",
         "57"},
        {"import",
         {SIGHUP},
         "kisarivi.db",
         "SELECT count(*) || ' ' || min(Kutsu) FROM kisarivi WHERE Kisanumero = 4",
         "4 OH1AA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        WorkDir dir;
        addThreeLogs(dir);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        child.setProcessEnvironment(env);
        child.start(PENDING_EDIT,
                    {dir.path(), c.edit,
                     TUISKURI_SOURCE_DIR "/tests/io_readers/fixtures/tuiskuri_vhf.edi"});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
        ASSERT_EQ(child.readLine().trimmed(), "typed")
            << child.readAllStandardError().toStdString();
        for (const int signal : c.sent) ASSERT_EQ(::kill(pid_t(child.processId()), signal), 0);
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_EQ(sql(dir.path(c.file), c.stored).toString(), c.expected);
    }
}

}  // namespace
