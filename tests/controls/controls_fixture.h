#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/controls/show_error.h"
#include "platform/table/table.h"

// A test parameter's text for test names: characters outside ASCII as \uXXXX.
inline std::string asciiName(const char* utf8) {
    std::string name;
    for (const QChar c : QString::fromUtf8(utf8)) {
        name += c.unicode() < 0x7f ? std::string(1, char(c.unicode()))
                                   : QStringLiteral("\\u%1")
                                         .arg(int(c.unicode()), 4, 16, QLatin1Char('0'))
                                         .toStdString();
    }
    return name;
}

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A small table file made for each test, three tables opened on it, and the error box replaced
// by a list of the messages it would have shown.
//
//   qso:      QSO rows, primary order Nro
//   kisa:     one contest record
//   varustus: equipment configurations, primary order Kokoonpano
class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("loki.db");
        exec(
            {"CREATE TABLE qso (Nro FLOAT, Kutsu VARCHAR(10), Pvm DATE, Utc TIME, "
             "Mode VARCHAR(3), Ohc FLOAT, Qra VARCHAR(6), Qrb FLOAT, Uusi BOOLEAN)",
             "CREATE UNIQUE INDEX qso_nro ON qso (Nro)",
             "INSERT INTO qso VALUES (1, 'OH1AA', '2001-02-14', '14:05:37.000', 'CW', 91, "
             "'KP20LE', 123.4, 0)",
             "INSERT INTO qso VALUES (2, 'OH2BB', '2001-02-14', '14:10:00.000', 'SSB', NULL, "
             "'KP21AB', 45, 1)",
             "INSERT INTO qso VALUES (3, 'OH3CC', '2001-02-14', '14:20:00.000', 'FM', 640, "
             "'KP31XX', 310, 0)",
             "CREATE TABLE kisa (Kisanumero FLOAT, Kisanimi VARCHAR(40), Tyyppi VARCHAR(20), "
             "Pvm DATE, Bestqrb FLOAT, Hasl FLOAT, Valmis BOOLEAN, Kokoonpano VARCHAR(20))",
             "CREATE UNIQUE INDEX kisa_nro ON kisa (Kisanumero)",
             "INSERT INTO kisa VALUES (1, 'VHF-testi', 'VHF-testi', '2001-02-14', 312.6, 2, 0, "
             "'Koti')",
             "CREATE TABLE varustus (Kokoonpano VARCHAR(20), Kutsu VARCHAR(10))",
             "CREATE UNIQUE INDEX varustus_nimi ON varustus (Kokoonpano)"});
        db.open(file);
        qso.open();
        kisa.open();
        previousSink =
            ctl::setErrorSink([this](QWidget*, const QString& message) { errors << message; });
    }

    void TearDown() override { ctl::setErrorSink(std::move(previousSink)); }

    // Runs statements on the file outside the engine (before it is opened).
    void exec(std::initializer_list<const char*> statements) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &handle), SQLITE_OK);
        for (const char* sql : statements) {
            char* message = nullptr;
            ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &message), SQLITE_OK)
                << sql << ": " << (message ? message : "");
        }
        sqlite3_close(handle);
    }

    // One column of a table as stored in the file, in rowid order; NULL reads "NULL".
    QStringList stored(const char* table, const char* column) const {
        QStringList values;
        sqlite3* handle = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                   .arg(QLatin1String(column), QLatin1String(table))
                                   .toUtf8();
        sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            values << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                            : QStringLiteral("NULL"));
        }
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        return values;
    }

    // Types text as the user does: each character goes to the control that has the focus then
    // (typing into a grid cell moves the focus to the cell's editor).
    static void type(const QString& text) {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            if (c.unicode() < 0x7f) {
                QTest::keyClick(target, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
        }
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Shows a window and makes it the active one, so that keys reach the focused control.
    static void showActive(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTemporaryDir dir;
    QString file;
    tbl::Database db;
    tbl::Table qso{db, "main", "qso"};
    tbl::Table kisa{db, "main", "kisa"};
    tbl::Table varustus{db, "main", "varustus"};
    QStringList errors;
    ctl::ErrorSink previousSink;
};
