// F12 in the main window and in the voice keyer: PTT on while it is held, on the fake lines.

#include "keyer_test.h"

namespace {

using namespace keyer_test;

enum class Window { Main, Keyer };

QWidget* focusIn(Program& program, Window window) {
    if (window == Window::Main) return program.entryLine();
    EXPECT_TRUE(program.openKeyer());
    return program.keyer().FileListBox1;
}

TEST(PttKeys, F12KeysThePortThatTheSettingsName) {
    struct Case {
        const char* name;
        Station station;
        Window window;
        QStringList whileHeld, afterRelease;
        bool lit;  // the indicators while held
        bool error;
    };
    const Case cases[] = {
        {"no PTT control", {.tangentti = false}, Window::Main, {}, {}, false, false},
        {"no PTT control in the keyer", {.tangentti = false}, Window::Keyer, {}, {}, false, false},
        {"Com1",
         {},
         Window::Main,
         {"open Com1", "Com1 keyed"},
         {"Com1 released", "close Com1"},
         true,
         false},
        {"Com1 in the keyer",
         {},
         Window::Keyer,
         {"open Com1", "Com1 keyed"},
         {"Com1 released", "close Com1"},
         true,
         false},
        {"Lpt1",
         {.portti = "Lpt1"},
         Window::Main,
         {"open Lpt1", "Lpt1 keyed"},
         {"Lpt1 released"},
         true,
         false},
        {"Lpt1 in the keyer",
         {.portti = "Lpt1"},
         Window::Keyer,
         {"open Lpt1", "Lpt1 keyed"},
         {"Lpt1 released"},
         true,
         false},
        {"a port that does not open", {.portti = "Com3"}, Window::Main, {}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program(c.station);
        program.lines.refusedOpens = {"Com3"};
        ASSERT_TRUE(program.start());
        QWidget* target = focusIn(program, c.window);
        ASSERT_EQ(program.indicators(), Program::off()) << "at start";

        QTest::keyPress(target, Qt::Key_F12);
        for (int i = 0; i < 3; ++i) autoRepeat(target, Qt::Key_F12);
        EXPECT_EQ(program.lines.events, c.whileHeld);
        EXPECT_EQ(program.indicators(), c.lit ? Program::on() : Program::off());
        EXPECT_EQ(program.session.errors.size(), c.error ? 1 : 0) << "the repeats report nothing";

        QTest::keyRelease(target, Qt::Key_F12);
        EXPECT_EQ(program.lines.events, c.whileHeld + c.afterRelease);
        EXPECT_EQ(program.indicators(), Program::off()) << "as at start";
        if (c.error) {
            EXPECT_TRUE(program.session.errors.value(0).contains(
                "Error accessing specified device (Error: 2) "));
            program.session.errors.clear();
        }
        EXPECT_TRUE(program.session.errors.isEmpty());
    }
}

// The two windows share PTT: pressed in one, released in the other.
TEST(PttKeys, F12PressedInTheMainWindowAndReleasedInTheKeyerEndsPtt) {
    Program program;
    ASSERT_TRUE(program.start());
    QTest::keyPress(program.entryLine(), Qt::Key_F12);
    ASSERT_TRUE(program.openKeyer());
    QTest::keyRelease(program.keyer().FileListBox1, Qt::Key_F12);
    EXPECT_EQ(program.lines.events,
              (QStringList{"open Com1", "Com1 keyed", "Com1 released", "close Com1"}));
    EXPECT_EQ(program.indicators(), Program::off());
}

// Another program takes the focus while F12 is held, and the key-up goes there.
TEST(PttKeys, PttKeyedByF12GoesOffWhenTheProgramLosesTheFocus) {
    Program program;
    ASSERT_TRUE(program.start());
    QTest::keyPress(program.entryLine(), Qt::Key_F12);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_EQ(program.lines.events,
              (QStringList{"open Com1", "Com1 keyed", "Com1 released", "close Com1"}));
    EXPECT_EQ(program.indicators(), Program::off());
    // The key-up that comes when the operator is back finds nothing to release.
    QTest::keyRelease(program.entryLine(), Qt::Key_F12);
    EXPECT_EQ(program.lines.events.size(), 4);
}

TEST(PttKeys, APlaybackKeepsPttWhenTheProgramLosesTheFocus) {
    Program program;
    program.addWav("cq.wav", 3000);
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.openKeyer());
    program.keyer().FileListBox1->setCurrentRow(0);
    program.keyer().FileListBox1Click();
    ASSERT_TRUE(program.waitForPlaying());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_TRUE(program.ptt().pttPaalla());
    ASSERT_TRUE(program.waitForEvents(4));
    EXPECT_FALSE(program.ptt().pttPaalla());
}

// The end of a playback releases PTT although F12 is still down in the main window; the key's
// repeats after that do not key the transmitter again.
TEST(PttKeys, F12HeldWhileAPlaybackEndsLetsPttGo) {
    Program program;
    program.addWav("cq.wav", 300);
    ASSERT_TRUE(program.start());
    QTest::keyPress(program.entryLine(), Qt::Key_F12);
    ASSERT_TRUE(program.openKeyer());
    program.keyer().FileListBox1->setCurrentRow(0);
    program.keyer().FileListBox1Click();
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.lines.events,
              (QStringList{"open Com1", "Com1 keyed", "Com1 released", "close Com1"}));
    EXPECT_EQ(program.indicators(), Program::off());

    for (int i = 0; i < 3; ++i) autoRepeat(program.entryLine(), Qt::Key_F12);
    QTest::keyRelease(program.entryLine(), Qt::Key_F12);
    EXPECT_EQ(program.lines.events.size(), 4);
    EXPECT_EQ(program.indicators(), Program::off());
}

}  // namespace

namespace {

using namespace keyer_test;

// The program ends while the transmitter is keyed (F12 held when the operator quits): it is
// released before the ports close.
TEST(PttKeys, TheProgramsEndReleasesAKeyedTransmitter) {
    for (const char* port : {"Com1", "Lpt1"}) {
        SCOPED_TRACE(port);
        Program program({.portti = port});
        ASSERT_TRUE(program.start());
        QTest::keyPress(program.entryLine(), Qt::Key_F12);
        program.main().Lopetus1->trigger();
        program.session.program.reset();
        const QString p = QString::fromLatin1(port);
        EXPECT_EQ(program.lines.events,
                  (QStringList{"open " + p, p + " keyed", p + " released", "close " + p}));
    }
}

}  // namespace
