#pragma once

// The program with its PTT lines replaced by a recording fake, and the voice keyer's messages
// as short WAV files that the tests write into the working directory.

#include <QDataStream>
#include <QFile>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QTest>

#include "app_test.h"
#include "fake_lines.h"
#include "keyer/port_lines.h"
#include "keyer/sound_module.h"
#include "keyer/vblomake.h"

namespace keyer_test {

// A WAV file of silence: 8 kHz, 16-bit, mono.
inline void writeWav(const QString& path, int milliseconds) {
    const quint32 samples = quint32(8 * milliseconds);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + 2 * samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(2 * samples);
    for (quint32 i = 0; i < samples; ++i) out << qint16(0);
}

struct Station {
    bool tangentti = true;
    QString portti = QStringLiteral("Com1");
    QVariant valiaika = 3000.0;
};

// One run of the program on its own working directory.
class Program {
  public:
    explicit Program(const Station& station = {}) {
        app_test::sql(dir.path("asema.db"),
                      "UPDATE asema SET Tangentti = ?1, Portti = ?2, Valiaika = ?3",
                      {double(station.tangentti), station.portti, station.valiaika});
        previousOpener_ = keyer::setLineOpener(lines.opener());
        keyer::useModuleFolder(QStringLiteral(TUISKURI_MODULE_BUILD_DIR));
    }
    ~Program() {
        session.program.reset();  // PTT's lines close into the log
        keyer::setLineOpener(previousOpener_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool start() { return session.startAndShow(); }

    void addWav(const QString& name, int milliseconds) { writeWav(dir.path(name), milliseconds); }

    TKilpalomake& main() const { return session.window(); }
    QWidget* entryLine() const { return main().Edit1; }
    TVBlomake& keyer() const { return *session.program->VBlomake; }
    keyer::Ptt& ptt() const { return *session.program->Ptt; }
    // Qt's player inside the sound module's, for a look at what it plays.
    const QMediaPlayer& player() const { return *keyer().findChild<QMediaPlayer*>(); }
    // The file that the player was given last, without its folder.
    QString playing() const { return QFileInfo(player().source().toLocalFile()).fileName(); }

    // The voice keyer opened from the menu, active.
    bool openKeyer() {
        main().Voicebug->trigger();
        return QTest::qWaitForWindowActive(&keyer());
    }

    // The waits for the player's real reports. A playback that the test looks at while it plays
    // is long enough (seconds) that it cannot end unseen.
    bool playingNow() const { return player().playbackState() == QMediaPlayer::PlayingState; }
    bool waitForPlaying() {
        return QTest::qWaitFor([this] { return playingNow(); }, 10000);
    }
    // The file has played to its end.
    bool waitForFinished() {
        return QTest::qWaitFor(
            [this] { return player().mediaStatus() == QMediaPlayer::EndOfMedia; }, 10000);
    }
    // The lines have seen `count` events.
    bool waitForEvents(qsizetype count) {
        return QTest::qWaitFor([this, count] { return lines.events.size() >= count; }, 10000);
    }

    // The colours of the two TX indicators: Lahetys's background and text, Shape1's fill.
    struct Indicators {
        QColor background, text, square;
        bool operator==(const Indicators&) const = default;
    };
    Indicators indicators() const {
        const QPalette lahetys = main().Lahetys->palette();
        return {lahetys.color(QPalette::Window), lahetys.color(QPalette::WindowText),
                keyer().Shape1->palette().color(QPalette::Window)};
    }
    static Indicators off() {
        return {QColor(128, 128, 128), QColor(192, 192, 192), QColor(0, 128, 0)};
    }
    static Indicators on() { return {QColor(255, 0, 0), QColor(255, 255, 255), QColor(255, 0, 0)}; }

    // LineLog first: PTT's lines still log into it while the program ends.
    LineLog lines;
    WorkDir dir;
    app_test::Session session{dir};

  private:
    keyer::LineOpener previousOpener_;
};

// A held key's repeat as X11 delivers it: a key-up and a key-down, both marked as repeats.
inline void autoRepeat(QWidget* target, Qt::Key key) {
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &event);
    }
}

inline void PrintTo(const Program::Indicators& i, std::ostream* out) {
    *out << "{" << i.background.name().toStdString() << ", " << i.text.name().toStdString() << ", "
         << i.square.name().toStdString() << "}";
}

// Fires the repeat timer now, as its tick would, instead of waiting for it.
inline void tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

}  // namespace keyer_test
