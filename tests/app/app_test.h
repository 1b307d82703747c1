#pragma once

// The program started on a working directory made from the delivered tables, with contests
// and QSO rows written into the files beforehand, as the operator's own logs would be.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "app/startup.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "sqlite_file.h"
#include "workdir.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace app_test {

struct Contest {
    int number;
    QString date;  // ISO, as stored
    QVariant name;
    QString type;
    QString wwl;
    int qsos;  // rows OH1AA, OH2AA, ... numbered from 1
};

inline void addContest(const WorkDir& dir, const Contest& c) {
    sql(dir.path("kisa.db"),
        "INSERT INTO kisa (Kisanumero, Pvm, Kisanimi, Tyyppi, Mode, Call, Wwl, Kokoonpano, "
        "Points, Totalpoints) VALUES (?1, ?2, ?3, ?4, 'SSB', 'OH9QZX', ?5, 'Perus', 0, 0)",
        {double(c.number), c.date, c.name, c.type, c.wwl});
    for (int q = 1; q <= c.qsos; ++q) {
        sql(dir.path("kisarivi.db"),
            "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Pvm, Utc, Mode, Rsta, Rsts, "
            "Band, Muoto) VALUES (?1, ?2, ?3, ?4, '12:00:00.000', 'SSB', '59', '59', 144, "
            "'Tropo')",
            {double(c.number), double(q), QStringLiteral("OH%1AA").arg(q), c.date});
    }
}

// The start-up switch of the station record: "1" opens on the oldest log.
inline void setAnt(const WorkDir& dir, const QVariant& value) {
    sql(dir.path("asema.db"), "UPDATE asema SET Ant = ?1", {value});
}

// The standard log 1 (1.1.1990) of the delivered tables, plus a contest whose date is the
// earliest of all and one with the highest number.
inline void addThreeLogs(const WorkDir& dir) {
    addContest(dir, {2, "1989-03-02", "UHF-torstai", "UHF-torstaitesti", "KP20LE", 3});
    addContest(dir, {3, "2024-05-07", "VHF-testi", "VHF-testi", "KP14RA", 2});
}

// A QSO row written into kisarivi.db, with the columns that the rules look at.
struct Qso {
    int contest, number;
    QString call;
    QVariant qra = QVariant();
    double band = 144;
};

inline void addQso(const WorkDir& dir, const Qso& q) {
    sql(dir.path("kisarivi.db"),
        "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Pvm, Utc, Mode, Rsta, Rsts, "
        "Band, Muoto) VALUES (?1, ?2, ?3, ?4, '2024-05-01', '12:00:00.000', 'SSB', '59', '59', "
        "?5, 'Tropo')",
        {double(q.contest), double(q.number), q.call, q.qra, q.band});
}

// An input box as it was asked.
struct TextBox {
    QString caption, prompt, initial;
};

// One run of the program: start-up on the directory, the main window shown and active as the
// message loop shows it. Error boxes are caught into `errors`, information boxes into
// `messages`; the questions asked go into `questions` with their buttons in `questionButtons`,
// and each takes the next of `answers` (No when none is left). Input boxes go into `textBoxes`
// and each takes the next of `textAnswers` (Cancel, nullopt, when none is left).
class Session {
  public:
    explicit Session(const WorkDir& dir) : dir_(dir) {
        previousSink_ =
            ctl::setErrorSink([this](QWidget*, const QString& message) { errors << message; });
        previousInformation_ = msg::setInformationSink(
            [this](QWidget*, const QString& message) { messages << message; });
        previousConfirm_ = msg::setConfirmSink(
            [this](QWidget*, const QString& question, QMessageBox::StandardButtons buttons) {
                questions << question;
                questionButtons << buttons;
                return answers.isEmpty() ? QMessageBox::No : answers.takeFirst();
            });
        previousText_ =
            msg::setTextSink([this](QWidget*, const QString& caption, const QString& prompt,
                                    const QString& initial) -> std::optional<QString> {
                textBoxes.push_back({caption, prompt, initial});
                return textAnswers.isEmpty() ? std::nullopt : textAnswers.takeFirst();
            });
    }
    ~Session() {
        program.reset();
        ctl::setErrorSink(previousSink_);
        msg::setInformationSink(previousInformation_);
        msg::setConfirmSink(previousConfirm_);
        msg::setTextSink(previousText_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False (with the start-up message in errors) when start-up ended.
    bool start(StartupHooks hooks = {}) {
        if (!hooks.showError) hooks.showError = [this](const QString& m) { errors << m; };
        program = startTuiskuri(dir_.path(), hooks);
        return program != nullptr;
    }
    bool startAndShow() {
        if (!start()) return false;
        window().show();
        window().activateWindow();
        return QTest::qWaitForWindowActive(&window());
    }

    TKilpalomake& window() const { return *program->Kilpalomake; }
    TKisadata& data() const { return *program->Kisadata; }
    template <class Control>
    Control* find(const char* name) const {
        auto* control = window().findChild<Control*>(QString::fromLatin1(name));
        EXPECT_TRUE(control) << name;
        return control;
    }

    std::unique_ptr<Tuiskuri> program;
    QStringList errors;
    QStringList messages;
    QStringList questions;
    QList<QMessageBox::StandardButtons> questionButtons;
    QList<QMessageBox::StandardButton> answers;
    std::vector<TextBox> textBoxes;
    QList<std::optional<QString>> textAnswers;

  private:
    const WorkDir& dir_;
    ctl::ErrorSink previousSink_;
    msg::InformationSink previousInformation_;
    msg::ConfirmSink previousConfirm_;
    msg::TextSink previousText_;
};

// Types text into whichever widget has the focus, key by key, as the keyboard does.
inline void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (c.unicode() < 128) {
            QTest::keyClick(target, c.toLatin1());
            continue;
        }
        // Letters beyond ASCII: the key of a Latin-1 letter is its capital's code.
        const char16_t upper = c.toUpper().unicode();
        const Qt::Key key = upper < 256 ? Qt::Key(upper) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, target, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace app_test
