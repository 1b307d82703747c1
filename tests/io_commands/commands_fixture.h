#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "db/kisadata.h"
#include "db/logging.h"
#include "db/totals.h"
#include "platform/table/sqlite.h"
#include "workdir.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace commands_test {

inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString readerFixture(const char* name) {
    return QStringLiteral(TUISKURI_SOURCE_DIR "/tests/io_readers/fixtures/") + u(name);
}

// The contest totals as stored, to compare before and after.
struct Totals {
    double points{}, squares{}, municipalities{}, squarePoints{}, totalPoints{}, bestQrb{};
    QString bestStation{};
    bool operator==(const Totals&) const = default;
};

inline void PrintTo(const Totals& t, std::ostream* out) {
    *out << "points " << t.points << ", squares " << t.squares << ", municipalities "
         << t.municipalities << ", square points " << t.squarePoints << ", total " << t.totalPoints
         << ", best " << t.bestQrb << " " << t.bestStation.toStdString();
}

// A data module on a fresh working directory with a station, an equipment configuration
// "Perus" and the window hooks played by the test.
class Commands : public ::testing::Test {
  protected:
    void SetUp() override {
        open();
        tbl::Table& station = data->Table3;
        station.edit();
        station.field("Oprc").setAsString("OH2XYZ");
        station.field("Operaattori").setAsString(u("Matti Meikäläinen"));
        station.field("Kotip").setAsString(u("Jyväskylä"));
        station.field("Osoite").setAsString("OH2AP");
        station.post();
        tbl::Table& equipment = data->Table6;
        ASSERT_TRUE(equipment.locate("Kokoonpano", "Perus"));
        equipment.edit();
        equipment.field("Kutsu").setAsString("OH2XYZ");
        equipment.field("Lokaattori").setAsString("KP20LE");
        equipment.field("Osr1").setAsString(u("Mäkitie 3"));
        equipment.field("Tx").setAsString("IC-275");
        equipment.field("Hagl").setAsFloat(10);
        equipment.field("Hasl").setAsFloat(120);
        equipment.post();
    }

    void open() {
        data = std::make_unique<TKisadata>(dir.path());
        data->hooks.now = [this] { return now; };
        data->hooks.showError = [this](const QString& text) { errors << text; };
    }
    void close() { data.reset(); }

    // A "VHF-testi" contest on 3 June 2001 with QSOs logged from the entry line, one of them
    // entered again in the grid and marked as a duplicate. Returns its number.
    int vhfContest() {
        tbl::Table& contest = data->Table1;
        contest.append();
        data->Table1Kisanimi->setAsString(u("Kesäkuun VHF-testi"));
        data->Table1Tyyppi->setAsString("VHF-testi");
        data->Table1Mode->setAsString("SSB");
        data->Table1Section->setAsString("Yleinen");
        data->Table1Pvm->setAsDate(QDate(2001, 6, 3));
        contest.post();
        const PendingQso qsos[] = {
            {"OH1AA", "3.6.2001", "09:05", "SSB", "59", "57", "91", "KP10AB"},
            {"OH3BB", "3.6.2001", "09:30", "CW", "599", "579", "", "KP21CD"},
            {"OH5CC", "3.6.2001", "10:02", "FM", "59", "59", "", "KP30EF"},
            {"ES1DD", "3.6.2001", "23:59", "SSB", "55", "53", "", "KO29JK"},
            {"OH8EE", "4.6.2001", "00:01", "", "", "", "", "KP53AA"},
        };
        for (const PendingQso& qso : qsos) EXPECT_EQ(logQso(*data, qso), LogResult::Stored);
        // Typed into the grid: the call check stores the row as a duplicate.
        data->Table2.append();
        data->Table2Kutsu->setAsString("OH3BB");
        data->Table2.checkBrowseMode();
        return data->Table1Kisanumero->asInteger();
    }

    Totals totals() const {
        return {data->Table1Points->asFloat(),      data->Table1Ruutuja->asFloat(),
                data->Table1Kuntia->asFloat(),      data->Table1Ruutupoints->asFloat(),
                data->Table1Totalpoints->asFloat(), data->Table1Bestqrb->asFloat(),
                data->Table1Betqrbst->asString()};
    }

    // The totals of the current contest as its stored rows give them, computed again.
    Totals recomputedTotals() {
        recomputeTotals(*data);
        return totals();
    }

    int sqlCount(const QString& sql, double contest = 0) const {
        tbl::Statement count(data->db, sql);
        if (sql.contains("?1")) count.bind(1, contest);
        return count.step() ? count.column(0).toInt() : -1;
    }
    int contestCount() const { return sqlCount("SELECT count(*) FROM kisa"); }
    int configurationCount() const { return sqlCount("SELECT count(*) FROM varustus.varustus"); }
    // The rows stored under the contest in the file, whatever the QSO table shows.
    int storedRows(int contest) const {
        return sqlCount("SELECT count(*) FROM kisarivi.kisarivi WHERE Kisanumero = ?1", contest);
    }

    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    QStringList errors;
    QDateTime now{QDate(2001, 6, 4), QTime(12, 0)};
};

}  // namespace commands_test
