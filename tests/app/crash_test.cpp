#include <signal.h>

#include <QProcess>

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

}  // namespace
