#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QSettings>

#include "app/shared_log_start.h"
#include "app/startup.h"
#include "pg_server.h"
#include "workdir.h"

namespace {

bool until(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TEST(ServerWindow, TheMainWindowSaysInRedWhileTheServerIsAway) {
    const auto server = PgServer::start();
    if (!server) GTEST_SKIP() << "PostgreSQL-palvelimen ohjelmia (initdb, pg_ctl) ei löydy";
    WorkDir dir;
    StartupHooks hooks;
    hooks.server = server->address();
    const auto program = startTuiskuri(dir.path(), hooks);
    ASSERT_TRUE(program);
    program->Kilpalomake->show();
    auto* away = program->Kilpalomake->findChild<QLabel*>("palvelinPoissa");
    ASSERT_TRUE(away);
    EXPECT_EQ(away->text(), "Ei yhteyttä palvelimeen");
    EXPECT_TRUE(away->styleSheet().contains("color: red"));
    EXPECT_FALSE(away->isVisible());

    server->kill();
    EXPECT_TRUE(until([&] { return away->isVisible(); }));
    server->restart();
    EXPECT_TRUE(until([&] { return !away->isVisible(); }));
}

TEST(ServerWindow, ServerOptionIsTakenOutOfTheArgumentsAndOutranksTheSettings) {
    WorkDir dir;
    {
        QSettings ini(dir.path("tuiskuri.ini"), QSettings::IniFormat);
        ini.setValue("palvelin/host", "asetus.lan");
    }
    QByteArray words[] = {"tuiskuri", "--server", "postgresql://kerho@loki.lan/testi", "-x"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data()};
    int argc = 4;
    const auto chosen = chosenServer(argc, argv, dir.path());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->host, "loki.lan");
    EXPECT_EQ(argc, 2);
    EXPECT_STREQ(argv[1], "-x");

    int plain = 1;
    const auto fromIni = chosenServer(plain, argv, dir.path());
    ASSERT_TRUE(fromIni);
    EXPECT_EQ(fromIni->host, "asetus.lan");
}

}  // namespace
