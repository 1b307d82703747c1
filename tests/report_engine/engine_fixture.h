/*
 * Builds a fresh database with one table for each test and renders a report over it. SetUp opens
 * the table while it is still empty; a test then adds rows, sets up the shared report and calls
 * render, which ties the two together. The free functions read the placed texts back from a
 * finished page, in item order, so that tests can compare strings and boxes.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "platform/report/render.h"
#include "platform/table/table.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// with QString.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace engine_test {

// A small table of rows for the fixture reports: number, call, date, locator and remark.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = dir.filePath("rivit.db");
        QFile(path).open(QIODevice::WriteOnly);
        db.open(path);
        db.exec(
            "CREATE TABLE rivi (Nro FLOAT, Kutsu VARCHAR(10), Pvm DATE, Utc TIME, Qra "
            "VARCHAR(6), Qrb FLOAT, Huom VARCHAR(50));"
            "CREATE UNIQUE INDEX Table2Index1 ON rivi (Nro);");
        rows = std::make_unique<tbl::Table>(db, "main", "rivi");
        rows->open();
    }

    // Rows OH1A, OH2A, ... numbered from 1, in the locators given (repeating).
    void addRows(int count, const QStringList& locators = {"KP14RA"}) {
        tbl::Statement insert(db,
                              "INSERT INTO rivi VALUES (?1, ?2, '2001-06-03', '09:05:00.000', "
                              "?3, 245.6, NULL)");
        // Nro restarts at 1 on each call and its index is unique, so a second call in one test
        // would collide. The locator list must not be empty: its size is the divisor below.
        for (int i = 1; i <= count; ++i) {
            insert.bind(1, double(i));
            insert.bind(2, QStringLiteral("OH%1A").arg(i));
            insert.bind(3, locators[(i - 1) % locators.size()]);
            insert.step();
            insert.reset();
        }
        rows->refresh();
    }

    tbl::Field& field(const char* name) { return rows->field(QString::fromLatin1(name)); }

    rpt::Pages render() {
        report.data = rows.get();
        return rpt::render(report);
    }

    // Destruction runs upwards from the last member: the table goes before its database, and the
    // database before the directory.
    QTemporaryDir dir;
    tbl::Database db;
    std::unique_ptr<tbl::Table> rows;
    rpt::Report report;
};

inline std::vector<rpt::PlacedText> textsOf(const rpt::Page& page) {
    std::vector<rpt::PlacedText> texts;
    for (const rpt::Placed& item : page.items) {
        if (const auto* text = std::get_if<rpt::PlacedText>(&item)) texts.push_back(*text);
    }
    return texts;
}

inline QStringList stringsOf(const rpt::Page& page) {
    QStringList strings;
    for (const rpt::PlacedText& text : textsOf(page)) strings << text.text;
    return strings;
}

// The first text of the page that reads `text`; an empty box when there is none.
inline rpt::PlacedText textOn(const rpt::Page& page, const QString& text) {
    for (const rpt::PlacedText& placed : textsOf(page)) {
        if (placed.text == text) return placed;
    }
    ADD_FAILURE() << "no text " << text.toStdString();
    return {};
}

}  // namespace engine_test
