#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include "app/shared_log_start.h"
#include "app/startup.h"
#include "pg_server.h"
#include "platform/controls/show_error.h"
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

// F2 without the server: the message names the cause, nothing is stored, and what was typed
// stays in the echo fields for a second F2 once the server is back.
TEST(ServerWindow, F2WithoutTheServerIsRefusedAndTheEchoesStay) {
    const auto server = PgServer::start();
    if (!server) GTEST_SKIP() << "PostgreSQL-palvelimen ohjelmia (initdb, pg_ctl) ei löydy";
    WorkDir dir;
    StartupHooks hooks;
    hooks.server = server->address();
    const auto program = startTuiskuri(dir.path(), hooks);
    ASSERT_TRUE(program);
    TKisadata& data = *program->Kisadata;
    data.Table1.append();
    data.Table1Tyyppi->setAsString("VHF-testi");
    data.Table1Wwl->setAsString("KP20LE");
    data.Table1.post();
    TKilpalomake& window = *program->Kilpalomake;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList errors;
    const ctl::ErrorSink before =
        ctl::setErrorSink([&](QWidget*, const QString& message) { errors << message; });
    auto* entry = window.findChild<QLineEdit*>("Edit1");
    auto* call = window.findChild<QLineEdit*>("Edit2");
    const auto logLine = [&](const QString& line) {
        entry->setFocus();
        QTest::keyClicks(entry, line);
        QTest::keyClick(entry, Qt::Key_Return);
        QTest::keyClick(entry, Qt::Key_F2);
    };

    server->kill();
    logLine("OH9QZX KP14RA");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Ei yhteyttä palvelimeen")) << errors[0].toStdString();
    EXPECT_EQ(call->text(), "OH9QZX");
    EXPECT_EQ(data.Table2.recordCount(), 0);

    server->restart();
    ASSERT_TRUE(until([&] { return program->sharedLog->connected(); }));
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_F2);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(call->text(), "");
    ASSERT_EQ(data.Table2.recordCount(), 1);
    EXPECT_EQ(data.Table2Kutsu->asString(), "OH9QZX");
    ctl::setErrorSink(before);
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
    const std::optional<QString> url = takeServerOption(argc, argv);
    EXPECT_EQ(argc, 2);
    EXPECT_STREQ(argv[1], "-x");
    const auto chosen = chosenServer(url, dir.path());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->host, "loki.lan");

    int plain = 1;
    const auto fromIni = chosenServer(takeServerOption(plain, argv), dir.path());
    ASSERT_TRUE(fromIni);
    EXPECT_EQ(fromIni->host, "asetus.lan");
}

}  // namespace
