#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <memory>
#include <ostream>

#include "db/kisadata.h"
#include "db/logging.h"
#include "platform/report/render.h"
#include "reports/liuska.h"
#include "workdir.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace slip_test {

inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The slip's page: margins top 14 and left 19; its bands' heights.
constexpr double kLeft = 19, kTop = 14;
constexpr double kFirstRow = kTop + 66.6 + 6.4;  // under the page header and column header
constexpr double kRowHeight = 4.6;
constexpr double kFooterTop = 297 - 10 - 14.1;

// A data module on a fresh working directory with the station and its configuration "Perus"
// filled in, and a slip on it.
class SlipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::make_unique<TKisadata>(dir.path());
        data->hooks.now = [] { return QDateTime(QDate(2001, 6, 4), QTime(12, 0)); };
        tbl::Table& station = data->Table3;
        station.edit();
        for (const auto& [name, value] :
             {std::pair{"Oprc", "OH2XYZ"}, std::pair{"Operaattori", "Matti Meikäläinen"},
              std::pair{"Raosr2", "T1"}, std::pair{"Lahiosoite", "Mäkitie 3"},
              std::pair{"Pn", "40100"}, std::pair{"Kotip", "Jyväskylä"},
              std::pair{"Osoite", "OH2AP"}}) {
            station.field(name).setAsString(u(value));
        }
        station.post();
        tbl::Table& equipment = data->Table6;
        ASSERT_TRUE(equipment.locate("Kokoonpano", "Perus"));
        equipment.edit();
        for (const auto& [name, value] :
             {std::pair{"Kutsu", "OH2XYZ"}, std::pair{"Lokaattori", "KP20LE"},
              std::pair{"Kunta", "Espoo"}, std::pair{"Long", "24E40"}, std::pair{"Lat", "60N13"},
              std::pair{"Txpw", "100"}, std::pair{"Tx", "IC-275"}, std::pair{"Rx", "IC-275"},
              std::pair{"Ant", "4x17el"}, std::pair{"Hasl", "120"}}) {
            equipment.field(name).setAsString(u(value));
        }
        equipment.post();
        slip = std::make_unique<Tliuska>(*data, "Tuiskuri v 14.02.2001");
    }

    // A new contest of the type, current from now on.
    void contest(const QString& type) {
        data->Table1.append();
        data->Table1Kisanimi->setAsString(u("Kesäkuun testi"));
        data->Table1Tyyppi->setAsString(type);
        data->Table1Mode->setAsString("SSB");
        data->Table1Section->setAsString("Yleinen");
        data->Table1Pvm->setAsDate(QDate(2001, 6, 3));
        data->Table1.post();
    }

    void log(const PendingQso& qso) { ASSERT_EQ(logQso(*data, qso), LogResult::Stored); }

    // Typed into the grid again: the call check stores the row as a duplicate.
    void logDuplicate(const char* call) {
        data->Table2.append();
        data->Table2Kutsu->setAsString(call);
        data->Table2.checkBrowseMode();
    }

    // Rows OH1A, OH2A ... of the current contest written into the file, then read.
    void addRows(int count) {
        tbl::Statement insert(data->db,
                              "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Kutsu, Pvm, "
                              "Utc, Mode, Rsta, Rsts, Band, Qra, Muoto) VALUES (?1, ?2, ?3, "
                              "'2001-06-03', '12:00:00.000', 'SSB', '59', '59', 144, 'KP20LE', "
                              "'Tropo')");
        tbl::Transaction filling(data->db);
        for (int i = 1; i <= count; ++i) {
            insert.bind(1, data->Table1Kisanumero->asFloat());
            insert.bind(2, double(i));
            insert.bind(3, QStringLiteral("OH%1A").arg(i));
            insert.step();
            insert.reset();
        }
        filling.commit();
    }

    rpt::Pages render() {
        data->Table2.refresh();
        return rpt::render(slip->report());
    }

    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    std::unique_ptr<Tliuska> slip;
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

// The text whose box begins at this place of the page (in mm from the band's corner at
// `bandTop`); empty when nothing is printed there.
inline QString textAt(const rpt::Page& page, double bandTop, double left, double top) {
    for (const rpt::PlacedText& text : textsOf(page)) {
        if (qAbs(text.box.left() - (kLeft + left)) < 1e-6 &&
            qAbs(text.box.top() - (bandTop + top)) < 1e-6) {
            return text.text;
        }
    }
    return {};
}

}  // namespace slip_test
