#pragma once

// The main window on a contest of its own, driven from the keyboard as the operator logs:
// a line typed into the entry line and Enter, then F2.

#include <QLabel>
#include <QLineEdit>

#include "app_test.h"

namespace app_test {

// Local time of the fixed clock; the delivered station record is two hours ahead of UTC.
inline const QDateTime kLocalNow(QDate(2024, 5, 11), QTime(14, 5, 30));
inline const QString kStoredDate = "2024-05-11";
inline const QString kStoredUtc = "12:05:30.000";

// One run of the program on a working directory of its own.
class LoggingWindow {
  public:
    // The newest contest, number 2, of this type and mode with own locator KP20LE, and `qsos`
    // rows OH1AA, OH2AA, ... on 144 MHz.
    void start(const QString& type = "VHF-testi", const QString& mode = "SSB", int qsos = 0) {
        addContest(dir, {2, "2024-05-11", type, type, "KP20LE", qsos});
        sql(dir.path("kisa.db"), "UPDATE kisa SET Mode = ?1 WHERE Kisanumero = 2", {mode});
        startProgram();
    }
    void startProgram() {
        session = std::make_unique<Session>(dir);
        ASSERT_TRUE(session->startAndShow());
        data().hooks.now = [] { return kLocalNow; };
        data().hooks.beep = [this] { ++beeps; };
    }

    TKisadata& data() const { return session->data(); }
    TKilpalomake& window() const { return session->window(); }
    QLineEdit* edit(const char* name) const { return session->find<QLineEdit>(name); }
    QString text(const char* name) const { return edit(name)->text(); }

    // Types the line into the entry line as the keyboard does, and presses Enter.
    void enter(const QString& line) {
        QLineEdit* entry = edit("Edit1");
        entry->setFocus();
        QTest::keyClicks(entry, line);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // A key of the main window, pressed wherever the focus is, with the main window in front
    // (as it is again for the operator when a dialog has closed), and the message loop's turn
    // after it (where the program stores a logged QSO's totals).
    void press(Qt::Key key) {
        if (!window().isActiveWindow()) {
            window().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        }
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window(), key);
        QApplication::processEvents();
    }
    void log(const QString& line) {
        enter(line);
        press(Qt::Key_F2);
    }

    // What the files hold, asked through the program's own connection (the running program
    // holds the files against other readers); nothing may be left uncommitted.
    QVariant query(const QString& statement, const QVariantList& parameters = {}) const {
        EXPECT_FALSE(data().db.inTransaction()) << "a logged QSO is committed at once";
        tbl::Statement select(data().db, statement);
        for (int i = 0; i < parameters.size(); ++i) select.bind(i + 1, parameters[i]);
        return select.step() ? select.column(0) : QVariant();
    }
    // A column of a stored QSO row of contest 2.
    QVariant stored(const char* column, int qso) const {
        return query(QStringLiteral("SELECT %1 FROM kisarivi.kisarivi WHERE Kisanumero = 2 AND "
                                    "Kusonumero = ?1")
                         .arg(QLatin1String(column)),
                     {double(qso)});
    }
    int storedRows() const {
        return query("SELECT COUNT(*) FROM kisarivi.kisarivi WHERE Kisanumero = 2").toInt();
    }
    // The echo fields Edit2 ... Edit11, as one text.
    QString echoes() const {
        QStringList texts;
        for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "Edit9", "Edit10", "Edit11"}) {
            texts << text(name);
        }
        return texts.join('|');
    }
    bool qslMarkerShown() const {
        const auto* marker = session->find<QLabel>("qsl");
        return marker->palette().color(QPalette::WindowText) !=
               window().palette().color(QPalette::Button);
    }
    void expectNoErrors() const {
        EXPECT_TRUE(session->errors.isEmpty()) << session->errors.join('\n').toStdString();
    }

    WorkDir dir;
    std::unique_ptr<Session> session;
    int beeps = 0;
};

// Clicks the cell of the row in the column of the field, as the operator does.
inline void clickCell(const LoggingWindow& w, int row, const char* field) {
    auto* grid = w.session->find<ctl::DBGrid>("DBGrid1");
    const QModelIndex cell = grid->model()->index(row, grid->columnPosition(field));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

}  // namespace app_test
