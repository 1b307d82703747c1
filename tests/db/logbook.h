/*
 * Gives the database tests a real data module on files in a working directory of their own, so
 * that rules run through the same tables, fields and events as in the program. SetUp opens the
 * module, answers its window hooks from plain members that a test can change at any time, and
 * turns the backup file off. A test then usually makes a contest with newContest and enters rows
 * with qso, since QSO rows belong to the current contest. The reading helpers return what the view
 * shows or what the backup file holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <ostream>

#include "db/kisadata.h"
#include "workdir.h"

// GoogleTest finds this by the argument's type, so a failed comparison shows the text in quotes.
// It must stay in the namespace of QString to be found.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A data module on a fresh working directory, with the window hooks played by the test.
class Logbook : public ::testing::Test {
  protected:
    // May be run again in the middle of a test: after data.reset() it opens a new module on the
    // same files, with the hooks set as before.
    void SetUp() override {
        data = std::make_unique<TKisadata>(dir.path());
        Hooks& h = data->hooks;
        // The hooks read the members when they are called, not now. Setting reaali or logging
        // later in a test therefore takes effect at once.
        h.reaali = [this] { return reaali; };
        h.viisysi = [this] { return viisysi; };
        h.qrahaku = [this] { return qrahaku; };
        h.kirjausKaynnissa = [this] { return logging; };
        h.beep = [this] { ++beeps; };
        h.setQraEcho = [this](const QString& qra) { qraEcho = qra; };
        h.setBearingText = [this](const QString& text) { bearing = text; };
        h.showError = [this](const QString& text) { errors << text; };
        h.now = [this] { return now; };
        // A Hasl of 2 keeps the backup file off. Tests that need the file set it to 1.
        setStation("Hasl", 2);
    }

    void setStation(const char* field, const QVariant& value) {
        data->Table3.edit();
        data->Table3.field(field).setValue(value);
        data->Table3.post();
    }

    // A new contest of the type, stored and current.
    void newContest(const QString& type, const QString& wwl = "KP20LE",
                    const QString& mode = "SSB") {
        data->Table1.append();
        data->Table1Kisanimi->setAsString(type);
        data->Table1Tyyppi->setAsString(type);
        data->Table1Mode->setAsString(mode);
        data->Table1Wwl->setAsString(wwl);
        data->Table1.post();
    }

    // A QSO entered field by field, as typing into a new grid row does, and stored.
    void qso(const QString& call, const QString& qra = {}, double band = 0) {
        data->Table2.append();
        data->Table2Kutsu->setAsString(call);
        data->Table2.edit();  // a duplicate was stored by the call check
        if (band != 0) data->Table2Band->setAsFloat(band);
        if (!qra.isEmpty()) data->Table2Qra->setAsString(qra);
        data->Table2.post();
    }

    QStringList column(tbl::Field* field) const {
        QStringList values;
        // Reads by row number and not by stepping the current record, and gives the text as a grid
        // would show it, such as "97 km".
        for (int r = 0; r < data->Table2.recordCount(); ++r) {
            values << field->displayTextOf(data->Table2.viewValue(r, *field));
        }
        return values;
    }

    QStringList backupLines() const {
        QFile file(data->backupFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(bytes).split("\r\n");
        // Each line ends in a line break, so the split leaves one empty piece at the end. An empty
        // file also splits into one empty piece, which gives an empty list here.
        lines.removeLast();
        return lines;
    }

    double total(tbl::Field* field) const { return field->asFloat(); }

    // Declared before data, so the module is destroyed first and the directory outlives the files
    // open in it.
    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    bool reaali = false, viisysi = false, qrahaku = false, logging = false;
    int beeps = 0;
    QString qraEcho, bearing;
    QStringList errors;
    // The clock that the module sees. It stands still, so times can be compared exactly.
    QDateTime now{QDate(2001, 6, 3), QTime(14, 5, 30)};
};
