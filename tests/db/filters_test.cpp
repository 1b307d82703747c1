/*
 * Checks which rows each filter callback lets through. A test stores its rows in one new contest
 * with rows(), then hands a callback to accepted(), which returns the calls left in view and
 * restores the normal view, so that several filters can be tried on the same rows. Filters made
 * from *data take their criteria from data->params, which the tests set before making them.
 */
#include <gtest/gtest.h>

#include "db/filters.h"
#include "logbook.h"

namespace {

class Filters : public Logbook {
  protected:
    // Rows can be given by their first fields alone. What is left out means band 144, no QSL
    // letters, "Tropo" as the propagation, and a locator and date that are not written at all.
    struct Row {
        QString call{}, qra{}, qsl{}, muoto{};
        double band = 144;
        QDate date{};
    };

    // Stores the rows in a new contest with the call check detached, so they stay as given.
    void rows(const std::vector<Row>& list) {
        newContest("Vakioloki");
        tbl::Detached quiet(data->Table2Kutsu->OnChange);
        for (const Row& r : list) {
            data->Table2.append();
            data->Table2Kutsu->setAsString(r.call);
            data->Table2Band->setAsFloat(r.band);
            if (!r.qra.isEmpty()) data->Table2Qra->setAsString(r.qra);
            data->Table2Qsl->setAsString(r.qsl);
            data->Table2Muoto->setAsString(r.muoto.isEmpty() ? "Tropo" : r.muoto);
            if (r.date.isValid()) data->Table2Pvm->setAsDate(r.date);
            data->Table2.post();
        }
    }

    // The calls of the rows that the callback lets through.
    QStringList accepted(filters::Callback callback) {
        data->Table2.setFilterCallback(std::move(callback));
        data->Table2.setFiltered(true);
        // The calls are copied out while the filter is on, since the next line ends the filtered
        // view.
        QStringList calls = column(data->Table2Kutsu);
        data->restoreNormalView();
        return calls;
    }
};

// The first four filters compare the whole text, so "S" does not take "SH" or "SL". The last takes
// each row with an L in it, wherever it stands.
TEST_F(Filters, QslStates) {
    rows({{"A", "", "S"},
          {"B", "", "SH"},
          {"C", "", "L"},
          {"D", "", "SL"},
          {"E", "", "H"},
          {"F", "", "LH"},
          {"G", "", ""}});
    EXPECT_EQ(accepted(filters::saadut()), QStringList{"A"});
    EXPECT_EQ(accepted(filters::saadutlahet()), QStringList{"B"});
    EXPECT_EQ(accepted(filters::luvatut()), QStringList{"C"});
    EXPECT_EQ(accepted(filters::lahetetyt()), QStringList{"E"});
    EXPECT_EQ(accepted(filters::qsl()), (QStringList{"C", "D", "F"}));
}

// B fails for its missing locator and D because "HS" is not "SH": the order of the letters counts.
// E, on 433, belongs to the other filter.
TEST_F(Filters, ReceivedCardsForTheAwardsNeedALocatorAndTheBand) {
    rows({{"A", "KP20LE", "S"},
          {"B", "", "S"},
          {"C", "KP20LE", "SH"},
          {"D", "KP20LE", "HS"},
          {"E", "KP20LE", "S", "", 433}});
    EXPECT_EQ(accepted(filters::qslt()), (QStringList{"A", "C"}));
    EXPECT_EQ(accepted(filters::qsltuhf()), QStringList{"E"});
}

// The square is the first four characters: KP14RA also finds KP14AA, but not KP15RA.
TEST_F(Filters, ListChoicesByCallDateAndSquare) {
    rows({{"OH1A", "KP14RA", "", "", 144, QDate(2001, 5, 1)},
          {"OH1B", "KP14AA", "", "", 144, QDate(2001, 5, 2)},
          {"OH1A", "KP15RA", "", "", 144, QDate(2001, 5, 2)}});
    data->params.listaLoka = "KP14RA";
    EXPECT_EQ(accepted(filters::lokalla(*data)), (QStringList{"OH1A", "OH1B"}));
    data->params.listaKutsu = "OH1A";
    EXPECT_EQ(accepted(filters::kutsulla(*data)), (QStringList{"OH1A", "OH1A"}));
    data->params.listaPvm = "2.5.2001";
    EXPECT_EQ(accepted(filters::deitilla(*data)), (QStringList{"OH1B", "OH1A"}));
}

// The start day is left out and the end day taken: of 30 April, 1, 2 and 31 May and 1 June, only 2
// and 31 May pass.
TEST_F(Filters, DateRangesTakeTheDaysAfterTheStartUpToTheEnd) {
    std::vector<Row> list;
    for (int day : {30, 1, 2, 31}) {
        // Each row's call is its day, so the results read as dates. Day 30 is put in April, just
        // before the range.
        list.push_back(
            {QString::number(day), "", "", "", 144, QDate(2001, day == 30 ? 4 : 5, day)});
    }
    list.push_back({"6-1", "", "", "", 144, QDate(2001, 6, 1)});
    list.push_back({"433", "", "", "", 433, QDate(2001, 5, 10)});
    rows(list);
    data->params.alkudate = QDate(2001, 5, 1);
    data->params.loppudate = QDate(2001, 5, 31);
    data->params.hakuBand = "144";
    EXPECT_EQ(accepted(filters::bandetpvm(*data)), (QStringList{"2", "31"}));
    // This filter has its own range and band, apart from the three parameters set above.
    data->params.alaku = QDate(2001, 5, 1);
    data->params.loppu = QDate(2001, 5, 31);
    data->params.valintaBand = filters::wholeBand("433");
    EXPECT_EQ(accepted(filters::pvm(*data)), QStringList{"433"});
    EXPECT_THROW(filters::wholeBand("14x"), tbl::ConversionError);
}

// With number 5, rows 1 and 3 drop out by call, 4 by band and 5 as the marked row itself, leaving
// row 2. With number 2, the one earlier row has the searched call, so nothing is left.
TEST_F(Filters, SquareMarkingSeesOnlyEarlierRowsOfOtherStationsOnTheBand) {
    rows({{"OH1A", "KP20LE"},
          {"OH2B", "KP20AA"},
          {"OH1A", "KP20BB"},
          {"OH3C", "KP20CC", "", "", 433},
          {"OH4D", "KP20DD"}});
    data->params.hakuKutsu = "OH1A";
    data->params.hakuBand = "144";
    data->params.hakuNumero = 5;
    EXPECT_EQ(accepted(filters::loca(*data)), QStringList{"OH2B"})
        << "not the marked row (5), not the same call, not another band";
    data->params.hakuNumero = 2;
    EXPECT_EQ(accepted(filters::loca(*data)), QStringList{});
}

TEST_F(Filters, CallAndBandBandAloneAndPropagation) {
    rows({{"OH1A", "", "", "Es"},
          {"OH1A", "", "", "Sat", 433},
          {"OH2B", "", "", "SAT"},
          {"OH3C", "", "", "sat"}});
    data->params.hakuKutsu = "OH1A";
    data->params.hakuBand = "144";
    EXPECT_EQ(accepted(filters::calli(*data)), QStringList{"OH1A"});
    EXPECT_EQ(accepted(filters::band(*data)), (QStringList{"OH1A", "OH2B", "OH3C"}));
    // Only the exact text "Sat" is kept out; "SAT" and "sat" pass.
    EXPECT_EQ(accepted(filters::emuoto()), (QStringList{"OH1A", "OH2B", "OH3C"}));
}

TEST_F(Filters, NormalViewComesBackAfterwards) {
    rows({{"OH1A"}, {"OH2B"}});
    // No row has a card, so the normal view has to come back from an empty one.
    EXPECT_EQ(accepted(filters::saadut()), QStringList{});
    EXPECT_FALSE(data->Table2.filtered());
    EXPECT_EQ(data->Table2.masterFields(), "Kisanumero");
    EXPECT_EQ(column(data->Table2Kutsu), (QStringList{"OH1A", "OH2B"}));
}

}  // namespace
