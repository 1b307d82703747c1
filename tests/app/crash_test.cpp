#include <signal.h>

#include <QProcess>
#include <vector>

#include "app_test.h"

namespace {

using namespace app_test;

// The program logs a QSO with F2 in a process of its own and is killed right after; the row and
// the contest's totals are in the files.
TEST(Crash, AQsoLoggedWithF2IsInTheFilesWhenTheProgramIsKilledRightAfter) {
    WorkDir dir;
    addContest(dir, {2, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 0});
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    child.setProcessEnvironment(env);
    child.start(LOG_ONE_QSO, {dir.path(), "oh9qzx kp14ra 599s 599 640o"});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.readLine().trimmed(), "logged") << child.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QString rows = dir.path("kisarivi.db");
    EXPECT_EQ(sql(rows, "SELECT COUNT(*) FROM kisarivi WHERE Kisanumero = 2"), 1.0);
    EXPECT_EQ(sql(rows,
                  "SELECT Kutsu || ' ' || Qra || ' ' || Rsta || ' ' || Rsts || ' ' || Ohc "
                  "FROM kisarivi WHERE Kisanumero = 2"),
              "OH9QZX KP14RA 599 599 640.0");
    EXPECT_GT(
        sql(dir.path("kisa.db"), "SELECT Totalpoints FROM kisa WHERE Kisanumero = 2").toDouble(),
        433);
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
