// The main window with Hamlib's dummy rig and rotator: the next QSO takes the rig's band and
// mode, a contest of one band warns of a rig on another, Ctrl+K turns the antenna to the
// echoed station, and a rig that goes away is said without holding up the entry line.

#include <QSignalSpy>

#include "app/radio_panel.h"
#include "geo/locator.h"
#include "hamlib_daemons.h"
#include "radio/device_settings.h"
#include "radio/hamlib_models.h"
#include "tests/app/logging_window.h"
#include "windows/suunta.h"

namespace {

using app_test::LoggingWindow;

constexpr int kAnswerMs = 5000;

// The program on a working directory whose tuiskuri.ini names the daemons; polling off, so
// that the test asks for each read.
class RadioWindow : public LoggingWindow {
  public:
    void startWith(const HamlibDaemon* rig, const HamlibDaemon* rotator, const QString& type,
                   const QString& mode = "CW") {
        if (rig) name(radio::Device::Rig, *rig);
        if (rotator) name(radio::Device::Rotator, *rotator);
        start(type, mode);
    }
    RadioPanel& radio() const { return window().radio(); }
    QString label(const char* name) const { return session->find<QLabel>(name)->text(); }
    // A read of the rig at once; true when the status label shows `text`.
    bool rigShows(const QString& text) const {
        radio().rig()->pollNow();
        return QTest::qWaitFor([&] { return label("radiotila") == text; }, kAnswerMs);
    }

  private:
    void name(radio::Device device, const HamlibDaemon& daemon) const {
        EXPECT_EQ(radio::writeSettings(dir.path(), device,
                                       {radio::networkModel(device), daemon.address(), 0, true}),
                  "");
    }
};

TEST(RadioWindow, TheNextQsoOfAGeneralLogTakesTheRigsBandAndMode) {
    struct Case {
        const char* hz;
        const char* hamlibMode;
        const char* shown;
        double band;
        const char* mode;
    };
    const Case cases[] = {{"432200000", "USB", "432.200,0", 433, "SSB"},
                          {"1296200000", "CWR", "1.296.200,0", 1296, "CW"},
                          {"145500000", "FM", "145.500,0", 144, "FM"}};
    HamlibDaemon daemon(HamlibDaemon::Rig);
    RadioWindow w;
    w.startWith(&daemon, nullptr, "Vakioloki", "CW");
    int qso = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        daemon.ask({"F", c.hz, "M", c.hamlibMode, "0"});
        ASSERT_TRUE(w.rigShows(c.shown));
        w.enter("OH2AB KP20LE");
        EXPECT_EQ(w.text("Edit5"), c.mode);
        w.press(Qt::Key_F2);
        ++qso;
        EXPECT_EQ(w.stored("Band", qso).toDouble(), c.band);
        EXPECT_EQ(w.stored("Mode", qso).toString(), c.mode);
        EXPECT_EQ(w.label("bandivaroitus"), "");
    }
    w.expectNoErrors();
}

TEST(RadioWindow, AModeTypedOnTheLineGoesBeforeTheRigs) {
    HamlibDaemon daemon(HamlibDaemon::Rig);
    daemon.ask({"F", "432200000", "M", "USB", "0"});
    RadioWindow w;
    w.startWith(&daemon, nullptr, "Vakioloki", "FM");
    ASSERT_TRUE(w.rigShows("432.200,0"));
    w.log("OH2AB CW");
    w.log("OH3AB");
    daemon.ask({"M", "CW", "0"});
    w.radio().rig()->pollNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.radio().mode() == "CW"; }, kAnswerMs));
    w.log("OH4AB");
    EXPECT_EQ(w.stored("Mode", 1).toString(), "CW");
    EXPECT_EQ(w.stored("Mode", 2).toString(), "SSB");
    EXPECT_EQ(w.stored("Mode", 3).toString(), "CW");
    EXPECT_EQ(w.stored("Band", 3).toDouble(), 433);
}

TEST(RadioWindow, AContestOfOneBandWarnsOfARigOnAnotherAndKeepsItsBand) {
    HamlibDaemon daemon(HamlibDaemon::Rig);
    daemon.ask({"F", "1296200000", "M", "USB", "0"});
    RadioWindow w;
    w.startWith(&daemon, nullptr, "UHF-testi", "SSB");
    ASSERT_TRUE(w.rigShows("1.296.200,0"));
    EXPECT_EQ(w.label("bandivaroitus"), "Radio on bandilla 1296 MHz, kilpailun bandi on 433 MHz");
    EXPECT_TRUE(w.session->find<QLabel>("bandivaroitus")->isVisible());
    w.log("OH2AB KP20LE");
    EXPECT_EQ(w.stored("Band", 1).toDouble(), 433);

    daemon.ask({"F", "432200000"});
    ASSERT_TRUE(w.rigShows("432.200,0"));
    EXPECT_EQ(w.label("bandivaroitus"), "");
    EXPECT_FALSE(w.session->find<QLabel>("bandivaroitus")->isVisible());
}

TEST(RadioWindow, CtrlKTurnsTheAntennaToTheEchoedLocator) {
    HamlibDaemon daemon(HamlibDaemon::Rotator);
    RadioWindow w;
    w.startWith(nullptr, &daemon, "VHF-testi");  // own locator KP20LE
    radio::Rotator* rotator = w.radio().rotator();
    ASSERT_TRUE(rotator);
    QSignalSpy turning(rotator, &radio::Rotator::turning);
    w.enter("OH9QZX KP14RA");
    const QString qtf = w.text("Edit10");
    ASSERT_FALSE(qtf.isEmpty());
    QTest::keyClick(w.edit("Edit1"), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(turning.wait(kAnswerMs));
    EXPECT_EQ(turning.last().at(0).toDouble(), qtf.toDouble());
    // The dummy turns slowly from 0 towards the target, and the bearing window shows it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return daemon.ask({"p"}).value(0).toDouble() > 0; }, kAnswerMs));
    rotator->pollNow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Suunta->antenni->text().startsWith("Antenni "); }, kAnswerMs));
    EXPECT_TRUE(Suunta->qtf->text().startsWith(qtf));
}

TEST(RadioWindow, CtrlKInTheGridTurnsToTheCurrentRowsLocator) {
    HamlibDaemon daemon(HamlibDaemon::Rotator);
    RadioWindow w;
    w.startWith(nullptr, &daemon, "VHF-testi");
    QSignalSpy turning(w.radio().rotator(), &radio::Rotator::turning);
    w.log("OH9QZX KP14RA");
    w.enter("OH1AB KP10AA");  // another locator in the echo: the grid's row counts
    app_test::clickCell(w, 0, "Kutsu");
    const auto expected = geo::distanceBearing(u"KP20LE", u"KP14RA");
    ASSERT_TRUE(expected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(turning.wait(kAnswerMs));
    EXPECT_EQ(turning.last().at(0).toDouble(), expected->bearingDeg % 360);
}

TEST(RadioWindow, ARigThatGoesAwayIsSaidWithinTwoPollsAndTheEntryLineGoesOn) {
    HamlibDaemon daemon(HamlibDaemon::Rig);
    daemon.ask({"F", "144300000", "M", "USB", "0"});
    RadioWindow w;
    w.startWith(&daemon, nullptr, "Vakioloki");
    ASSERT_TRUE(w.rigShows("144.300,0"));
    daemon.stop();
    const bool said = w.rigShows("Ei yhteyttä radioon") || w.rigShows("Ei yhteyttä radioon");
    EXPECT_TRUE(said);
    // The window answers at once: the key is in the line when keyClick returns.
    QTest::keyClick(w.edit("Edit1"), Qt::Key_O);
    EXPECT_EQ(w.text("Edit1"), "O");
    // No band of a rig that is not heard; no message box either.
    w.log("H2AB");
    EXPECT_TRUE(w.stored("Band", 1).isNull());
    w.expectNoErrors();
    EXPECT_TRUE(w.session->messages.isEmpty());
}

TEST(RadioWindow, ARotatorThatDoesNotAnswerIsSaidOnce) {
    auto daemon = std::make_unique<HamlibDaemon>(HamlibDaemon::Rotator);
    RadioWindow w;
    w.startWith(nullptr, daemon.get(), "VHF-testi");
    const QString address = daemon->address();
    daemon.reset();
    QSignalSpy answering(w.radio().rotator(), &radio::Rotator::answering);
    w.enter("OH9QZX KP14RA");
    QTest::keyClick(w.edit("Edit1"), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(answering.wait(kAnswerMs));
    EXPECT_EQ(w.label("roottoritila"), "Roottori ei vastaa (" + address + ")");
    w.expectNoErrors();
}

}  // namespace
