// The voice keyer "Voicebug" driven as the operator does, playing short WAV files in real time.

#include <QAbstractButton>

#include "keyer_test.h"
#include "windows/asematiedot.h"

namespace {

using namespace keyer_test;

const QStringList oneMessage{"open Com1", "Com1 keyed", "Com1 released", "close Com1"};

// The program with three messages in its working directory and the voice keyer open.
class VoiceKeyer : public ::testing::Test {
  protected:
    // Messages of `milliseconds`: a test that looks at a playback while it plays makes them
    // long enough that it cannot end unseen.
    void start(const Station& station = {}, int milliseconds = 250) {
        program = std::make_unique<Program>(station);
        for (const char* name : {"cq.wav", "qrz.wav", "test.wav"}) {
            program->addWav(name, milliseconds);
        }
        ASSERT_TRUE(program->start());
        ASSERT_TRUE(program->openKeyer());
    }
    TVBlomake& keyer() const { return program->keyer(); }
    QListWidget* list() const { return keyer().FileListBox1; }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(list(), k, modifiers);
    }
    void clickRow(int row) {
        const QRect place = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    }
    const QStringList& events() const { return program->lines.events; }

    std::unique_ptr<Program> program;
};

TEST_F(VoiceKeyer, TheWindowListsTheWavFilesOfTheWorkingDirectory) {
    program = std::make_unique<Program>();
    for (const char* name : {"b.wav", "A.WAV", "c.Wav", "notes.txt", "d.wav.bak"}) {
        program->addWav(name, 100);
    }
    ASSERT_TRUE(QDir(program->dir.path()).mkdir("kansio.wav"));
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(program->openKeyer());
    QStringList rows;
    for (int i = 0; i < list()->count(); ++i) rows << list()->item(i)->text();
    EXPECT_EQ(rows, (QStringList{"A.WAV", "b.wav", "c.Wav"}));
    EXPECT_EQ(list()->currentItem(), nullptr);
    EXPECT_EQ(keyer().FileName(), "");

    EXPECT_EQ(keyer().windowTitle(), "Voicebug");
    EXPECT_EQ(keyer().size(), QSize(144, 364));
    EXPECT_TRUE(keyer().windowFlags() & Qt::Tool);
    EXPECT_TRUE(keyer().windowFlags() & Qt::WindowStaysOnTopHint);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(keyer().Labels[size_t(i)]->text(), QStringLiteral("F%1").arg(i + 1));
    }
    // Each beside its row of the list.
    for (int i = 0; i < list()->count(); ++i) {
        const QRect row = list()->visualItemRect(list()->item(i));
        EXPECT_EQ(keyer().Labels[size_t(i)]->geometry().center().y(),
                  list()->viewport()->mapTo(&keyer(), row.center()).y());
    }

    // Read at the first showing, not again.
    program->addWav("e.wav", 100);
    keyer().close();
    EXPECT_FALSE(keyer().isVisible());
    ASSERT_TRUE(program->openKeyer());
    EXPECT_EQ(list()->count(), 3);
}

TEST_F(VoiceKeyer, AClickPlaysTheRowWithThePttKeyed) {
    start({}, 2000);
    clickRow(1);
    EXPECT_EQ(program->playing(), "qrz.wav");
    ASSERT_TRUE(program->waitForPlaying());
    EXPECT_EQ(events(), oneMessage.mid(0, 2));
    EXPECT_EQ(program->indicators(), Program::on());
    ASSERT_TRUE(program->waitForFinished());
    EXPECT_EQ(events(), oneMessage);
    EXPECT_EQ(program->indicators(), Program::off());
    EXPECT_FALSE(keyer().Timer1->isActive());
}

TEST_F(VoiceKeyer, F1ToF10PlayTheirRows) {
    start({}, 2000);
    key(Qt::Key_F3);
    EXPECT_EQ(list()->currentRow(), 2);
    EXPECT_EQ(program->playing(), "test.wav");
    ASSERT_TRUE(program->waitForPlaying());
    // With Ctrl the key plays its row as well.
    key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(program->playing(), "cq.wav");
    ASSERT_TRUE(program->waitForFinished());
    EXPECT_EQ(events(), oneMessage) << "one keying for both";
}

TEST_F(VoiceKeyer, AKeyWithoutAFileShowsThePlayersErrorAndKeysNothing) {
    start();
    key(Qt::Key_F4);
    ASSERT_EQ(program->session.errors.size(), 1);
    EXPECT_EQ(program->session.errors[0],
              "Soittimelle ei ole annettu tiedostoa: listan rivillä ei ole tiedostoa.");
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(program->indicators(), Program::off());
    EXPECT_EQ(list()->currentItem(), nullptr);
}

TEST_F(VoiceKeyer, AFileThatIsNotAWavFileShowsThePlayersError) {
    start();
    QFile broken(program->dir.path("cq.wav"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("ei ääntä");
    broken.close();
    key(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !program->session.errors.isEmpty(); }, 10000));
    EXPECT_TRUE(program->session.errors[0].startsWith(
        "Tiedostoa " + QDir::toNativeSeparators(program->dir.path("cq.wav")) + " ei voi soittaa: "))
        << program->session.errors[0].toStdString();
    EXPECT_TRUE(events().isEmpty());
    program->session.errors.clear();
}

TEST_F(VoiceKeyer, WithoutPttControlTheKeysDoNothingAndAClickPlaysUnkeyed) {
    start({.tangentti = false});
    key(Qt::Key_F1);
    key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(list()->currentItem(), nullptr);
    EXPECT_FALSE(keyer().SpeedButton1->isChecked());
    EXPECT_EQ(program->player().source(), QUrl());

    clickRow(0);
    ASSERT_TRUE(program->waitForFinished());
    EXPECT_EQ(program->playing(), "cq.wav");
    EXPECT_EQ(program->indicators(), Program::off());
    EXPECT_TRUE(events().isEmpty());
}

// A click during a playback starts the new file at once; the transmitter stays keyed from
// the first message to the end of the second.
TEST_F(VoiceKeyer, AClickDuringAPlaybackKeepsPttOnForTheNextFile) {
    program = std::make_unique<Program>();
    program->addWav("long.wav", 3000);
    program->addWav("short.wav", 200);
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(program->openKeyer());
    clickRow(0);
    ASSERT_TRUE(program->waitForPlaying());
    clickRow(1);
    EXPECT_EQ(program->playing(), "short.wav");
    // The first one's end report has come; PTT stays on.
    EXPECT_EQ(events(), oneMessage.mid(0, 2));
    EXPECT_EQ(program->indicators(), Program::on());
    ASSERT_TRUE(program->waitForFinished());
    EXPECT_EQ(events(), oneMessage);
}

// Shift with a function key starts the contest call on the row already selected.
TEST_F(VoiceKeyer, ShiftF3StartsTheContestCallOnTheSelectedRow) {
    start();
    list()->setCurrentRow(0);
    key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(keyer().SpeedButton1->isChecked());
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(program->playing(), "cq.wav");
    EXPECT_EQ(keyer().Timer1->interval(), 3000);
    key(Qt::Key_Escape);
    ASSERT_TRUE(program->waitForEvents(4));
    EXPECT_FALSE(keyer().SpeedButton1->isChecked());
    EXPECT_FALSE(keyer().Timer1->isActive());
    EXPECT_EQ(events(), oneMessage);
}

// The pause of 3 s is counted from the end of one playback to the start of the next: each
// end starts the timer with the pause, and its tick starts the next playback.
TEST_F(VoiceKeyer, TheContestCallRepeatsTheMessageAfterThePause) {
    start();
    list()->setCurrentRow(1);
    QTest::mouseClick(keyer().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(keyer().SpeedButton1->isChecked());
    EXPECT_EQ(program->playing(), "qrz.wav") << "the first at once";
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(keyer().Timer1->isActive()) << "no pause while a message plays";
        ASSERT_TRUE(QTest::qWaitFor([this] { return keyer().Timer1->isActive(); }, 10000));
        // Started by the end of the playback, PTT already released.
        EXPECT_EQ(keyer().Timer1->interval(), 3000);
        EXPECT_GT(keyer().Timer1->remainingTime(), 2800);
        EXPECT_EQ(program->player().playbackState(), QMediaPlayer::StoppedState);
        EXPECT_EQ(events().size(), 4 * round);
        EXPECT_EQ(program->indicators(), Program::off());
        tick(keyer().Timer1);
        EXPECT_FALSE(keyer().Timer1->isActive());
        EXPECT_EQ(program->playing(), "qrz.wav");
    }
    QTest::mouseClick(keyer().SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(keyer().SpeedButton1->isChecked());
    // The playback in progress plays to its end; no repeat follows.
    ASSERT_TRUE(program->waitForEvents(16));
    ASSERT_TRUE(program->waitForFinished());
    EXPECT_FALSE(keyer().Timer1->isActive());
    EXPECT_EQ(events().size(), 16);
}

TEST_F(VoiceKeyer, ARowChosenDuringThePausePlaysNext) {
    start();
    list()->setCurrentRow(0);
    key(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return keyer().Timer1->isActive(); }, 10000));
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_TRUE(keyer().Timer1->isActive()) << "choosing a row does not play it";
    tick(keyer().Timer1);
    EXPECT_EQ(program->playing(), "qrz.wav");
    key(Qt::Key_Escape);
}

// F11 stops the call at once and goes back to the main window's entry line.
TEST_F(VoiceKeyer, F11DuringTheContestCallStopsItAndReturnsToTheEntryLine) {
    program = std::make_unique<Program>();
    program->addWav("long.wav", 5000);
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(program->openKeyer());
    list()->setCurrentRow(0);
    key(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(program->waitForPlaying());
    key(Qt::Key_F11);
    EXPECT_EQ(program->player().playbackState(), QMediaPlayer::StoppedState);
    EXPECT_FALSE(keyer().SpeedButton1->isChecked());
    EXPECT_FALSE(keyer().Timer1->isActive());
    EXPECT_EQ(events(), oneMessage);
    EXPECT_EQ(program->indicators(), Program::off());
    EXPECT_FALSE(keyer().isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->main()));
    EXPECT_EQ(QApplication::focusWidget(), program->entryLine());
}

TEST_F(VoiceKeyer, EscStopsTheCallAndThePlayback) {
    program = std::make_unique<Program>();
    program->addWav("long.wav", 5000);
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(program->openKeyer());
    list()->setCurrentRow(0);
    QTest::mouseClick(keyer().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(program->waitForPlaying());
    key(Qt::Key_Escape);
    EXPECT_EQ(program->player().playbackState(), QMediaPlayer::StoppedState);
    EXPECT_FALSE(keyer().SpeedButton1->isChecked());
    EXPECT_EQ(events(), oneMessage);
    EXPECT_TRUE(keyer().isVisible());
}

// Closing the window only hides it: the call goes on.
TEST_F(VoiceKeyer, TheContestCallGoesOnWhileTheWindowIsHidden) {
    start();
    list()->setCurrentRow(2);
    QTest::mouseClick(keyer().SpeedButton1, Qt::LeftButton);
    keyer().close();
    EXPECT_FALSE(keyer().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return keyer().Timer1->isActive(); }, 10000));
    tick(keyer().Timer1);
    EXPECT_EQ(program->playing(), "test.wav");
    ASSERT_TRUE(program->waitForEvents(8));
    EXPECT_TRUE(keyer().SpeedButton1->isChecked());
}

// Below one second the call does not start: the message, then the settings to set the pause,
// then the check of the selected file.
TEST_F(VoiceKeyer, ThePauseBelowOneSecondOpensTheSettings) {
    struct Case {
        QVariant valiaika;
        bool rowSelected;
        QStringList messages;
    };
    const QString pause = "Kilpakutsun aikaa ei ole asetettu tai se on alle 1s";
    const QString noFile = "Soitettavaa tiedostoa ei ole valittu!";
    const Case cases[] = {
        {0.0, true, {pause}}, {QVariant(), true, {pause}}, {999.0, false, {pause, noFile}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valiaika.toString().toStdString());
        start({.valiaika = c.valiaika});
        if (c.rowSelected) list()->setCurrentRow(0);
        QStringList modal;
        msg::setInformationSink([&](QWidget*, const QString& message) {
            program->session.messages << message;
            if (message != pause) return;
            // The settings window comes after the message, modally.
            QTimer::singleShot(0, [&] {
                QWidget* settings = QApplication::activeModalWidget();
                modal << (settings ? settings->objectName() : QString());
                if (settings) settings->close();
            });
        });
        QTest::mouseClick(keyer().SpeedButton1, Qt::LeftButton);
        EXPECT_EQ(program->session.messages, c.messages);
        EXPECT_EQ(modal, QStringList{"Asematiedot"});
        EXPECT_FALSE(keyer().SpeedButton1->isChecked());
        EXPECT_FALSE(keyer().Timer1->isActive());
        EXPECT_EQ(program->player().source(), QUrl());
        EXPECT_TRUE(events().isEmpty());
        program.reset();
    }
}

TEST_F(VoiceKeyer, TheContestCallNeedsASelectedFile) {
    start();
    QTest::mouseClick(keyer().SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(program->session.messages, QStringList{"Soitettavaa tiedostoa ei ole valittu!"});
    EXPECT_FALSE(keyer().SpeedButton1->isChecked());
    EXPECT_EQ(program->player().source(), QUrl());
}

}  // namespace
