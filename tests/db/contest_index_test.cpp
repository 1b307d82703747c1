#include <gtest/gtest.h>

#include "db/contest_commands.h"
#include "db/contest_index.h"
#include "db/logging.h"
#include "db/qso_events.h"
#include "db/qso_selection.h"
#include "logbook.h"

// The index of the current contest is kept row by row as the QSO table writes; what it answers
// must be what it would answer if built afresh from the files, and the marks it sets after a
// changed locator or band must be those of a recalculation from row 1.
namespace {

class Index : public Logbook {
  protected:
    // What the index answers, and the marks and totals shown.
    struct Answers {
        scoring::Totals totals;
        std::vector<int> counts;  // of callsOnBands, in order
        friend bool operator==(const Answers& a, const Answers& b) {
            return a.counts == b.counts && a.totals.points == b.totals.points &&
                   a.totals.squares == b.totals.squares &&
                   a.totals.municipalities == b.totals.municipalities &&
                   a.totals.bestQrb == b.totals.bestQrb &&
                   a.totals.bestStation == b.totals.bestStation &&
                   a.totals.totalPoints == b.totals.totalPoints;
        }
    };
    Answers answers() {
        Answers a{data->contestIndex->totals(), {}};
        for (const auto& [call, band] : callsOnBands) {
            a.counts.push_back(workedOnBand(*data, call, band));
        }
        return a;
    }
    void expectAsBuiltAfresh(const char* after) {
        SCOPED_TRACE(after);
        const Answers kept = answers();
        data->contestIndex->forget();
        EXPECT_TRUE(kept == answers()) << "kept row by row, and read from the files";
    }
    void edit(double number, tbl::Field* field, const QVariant& value) {
        ASSERT_TRUE(data->Table2.locate("Kusonumero", number));
        data->Table2.edit();
        field->setValue(value);
        data->Table2.post();
    }

    // The current contest's total as stored in its file.
    double storedTotal() const {
        tbl::Statement select(data->db, "SELECT Totalpoints FROM main.kisa WHERE Kisanumero = ?1");
        select.bind(1, data->Table1Kisanumero->asFloat());
        return select.step() ? select.column(0).toDouble() : -1;
    }

    const std::vector<std::pair<QString, QVariant>> callsOnBands{
        {"OH1A", 1296.0}, {"OH1A", 432.0},  {"OH2B", 1296.0}, {"OH3C", 432.0},
        {"OH4D", 1296.0}, {"OH9Z", 1296.0}, {"", 1296.0},     {"OH1A", QVariant()}};
};

TEST_F(Index, MarksAfterChangedLocatorsAndBandsAreThoseOfARecalculation) {
    newContest("1,3 GHz-testi");
    qso("OH1A", "KP20LE", 1296);
    qso("OH2B", "KP20AA", 1296);
    qso("OH3C", "KP21BB", 432);
    qso("OH1A", "KP21CC", 1296);
    qso("OH4D", "KP2", 1296);  // a locator cut short
    qso("OH2B", "KP21AA", 432);
    qso("OH5E", "KP30AA", 1296);
    qso("OH6F", "KP20BB", 1296);
    const struct {
        double number;
        tbl::Field* field;
        QVariant value;
    } changes[] = {
        {1, data->Table2Qra, "KP21LE"},  // leaves KP20 to row 2, joins row 4's square
        {4, data->Table2Band, 432.0},    // another band's square
        {2, data->Table2Qra, "KP2"},     // cut short: row 5 begins no longer with another's
        {7, data->Table2Qra, "KP20XX"},  // a late row into an early square
        {1, data->Table2Band, QVariant()},
        {3, data->Table2Qra, QVariant()},  // no locator: opens nothing, takes nothing
    };
    for (const auto& change : changes) {
        edit(change.number, change.field, change.value);
        const QStringList marks = column(data->Table2Uusi);
        const double points = total(data->Table1Points);
        recalculateContest(*data);
        EXPECT_EQ(column(data->Table2Uusi), marks) << change.number;
        EXPECT_EQ(total(data->Table1Points), points) << change.number;
        expectAsBuiltAfresh("a change of a locator or band");
    }
}

TEST_F(Index, AnswersAsIfReadAfreshAfterEveryKindOfChange) {
    newContest("Vakioloki");
    const int other = data->Table1Kisanumero->asInteger();
    qso("OH1A", "KP20LE", 1296);
    newContest("1,3 GHz-testi");
    qso("OH1A", "KP20LE", 1296);
    qso("OH2B", "KP30AA", 1296);
    qso("OH3C", "KP21BB", 432);
    qso("OH4D", "KP14RA", 1296);
    expectAsBuiltAfresh("logging");

    edit(2, data->Table2Qrb, 123.4);  // a distance with decimals: summed in order
    edit(4, data->Table2Qrb, 123.4);  // the same longest distance: the first row's station
    edit(1, data->Table2Ohc, 91.0);
    edit(3, data->Table2Ohc, 91.0);
    expectAsBuiltAfresh("distances and municipalities");
    edit(2, data->Table2Kutsu, "OH9Z");
    edit(1, data->Table2Kutsu, "");
    expectAsBuiltAfresh("calls");
    edit(4, data->Table2Kusonumero, 0.5);  // moves to the front
    edit(3, data->Table2Kusonumero, QVariant());
    expectAsBuiltAfresh("QSO numbers");
    ASSERT_TRUE(data->Table2.locate("Kusonumero", 0.5));
    data->Table2.deleteRecord();
    expectAsBuiltAfresh("a deletion of the longest distance");
    edit(2, data->Table2Kisanumero, double(other));  // to the other contest
    expectAsBuiltAfresh("a row moved to another contest");

    data->Table1.locate("Kisanumero", double(other));
    qso("OH2B", "KP30AA", 1296);
    edit(3, data->Table2Kisanumero, double(other + 1));  // into the one left before
    data->Table1.locate("Kisanumero", double(other + 1));
    expectAsBuiltAfresh("rows written while another contest was current");

    data->Table1.edit();
    data->Table1Tyyppi->setAsString("Mikroaaltotesti");
    data->Table1.post();
    expectAsBuiltAfresh("another contest type");
    {
        tbl::Transaction undone = data->transaction();
        qso("OH7G", "KP20LE", 1296);
    }
    expectAsBuiltAfresh("a rollback");
}

// Read a few rows at a time, as the main window reads it on its idle turns, the index answers
// as read at once: with rows without a QSO number and a number stored as text (older files have
// them), a row written between slices, and another contest made current between slices.
TEST_F(Index, ReadInSlicesItAnswersAsReadAtOnce) {
    newContest("Vakioloki");
    const double other = data->Table1Kisanumero->asFloat();
    qso("OH1A", "KP20LE", 1296);
    newContest("1,3 GHz-testi");
    const char* calls[] = {"OH1A", "OH2B", "OH1A", "OH3C", "OH4D", "OH2B", "OH1A"};
    for (const char* call : calls) qso(call, "KP20LE", 1296);
    tbl::Statement plant(data->db,
                         "UPDATE kisarivi.kisarivi SET Kusonumero = CASE Kusonumero WHEN 2 THEN "
                         "NULL WHEN 5 THEN '5,0' ELSE Kusonumero END WHERE Kisanumero = ?1");
    plant.bind(1, data->Table1Kisanumero->value());
    plant.step();
    data->contestIndex->forget();
    const Answers atOnce = answers();

    const auto readInSlices = [&] {
        int slices = 1;
        while (!data->contestIndex->buildSome(2)) ++slices;
        return slices;
    };
    data->contestIndex->forget();
    EXPECT_EQ(readInSlices(), 4) << "one row without a number and two, two, two and one";
    EXPECT_TRUE(atOnce == answers());

    data->contestIndex->forget();
    ASSERT_FALSE(data->contestIndex->buildSome(2));
    edit(1, data->Table2Kutsu, "OH9Z");  // read already: the reading begins again
    readInSlices();
    const Answers afterEdit = answers();
    data->contestIndex->forget();
    EXPECT_TRUE(afterEdit == answers());

    data->contestIndex->forget();
    ASSERT_FALSE(data->contestIndex->buildSome(2));
    const double contest = data->Table1Kisanumero->asFloat();
    data->Table1.locate("Kisanumero", other);
    EXPECT_EQ(readInSlices(), 1) << "the other contest's one row";
    EXPECT_EQ(data->contestIndex->rowCount(), 1);
    data->Table1.locate("Kisanumero", contest);
    EXPECT_TRUE(afterEdit == answers());
}

// A selection over every contest counts a changed call's earlier rows in all of them.
TEST_F(Index, ACallChangeInASelectionOfEveryContestCountsThemAll) {
    newContest("VHF-testi");
    qso("OH1A");
    newContest("VHF-testi");
    qso("OH2B");
    {
        const QsoSelection everyContest(*data, {.allContests = true});
        ASSERT_TRUE(data->Table2.locate("Kutsu", "OH2B"));
        data->Table2.edit();
        data->Table2Kutsu->setAsString("OH1A");
        data->Table2.post();
    }
    EXPECT_EQ(column(data->Table2Tupla), QStringList{"D"});
    EXPECT_EQ(beeps, 1);
}

// F2 with the main window: the row is committed alone, its totals are shown at once and stored
// on the window's next turn; so are a grid correction's.
TEST_F(Index, F2ShowsTheTotalsAtOnceAndTheWindowsTurnStoresThem) {
    newContest("VHF-testi");
    int turns = 0;
    data->hooks.totalsPending = [&] { ++turns; };
    const double before = storedTotal();
    ASSERT_EQ(logQso(*data, {.call = "OH9QZX", .locator = "KP14RA"}), LogResult::Stored);
    ASSERT_EQ(logQso(*data, {.call = "OH1A", .locator = "KP20LE"}), LogResult::Stored);
    EXPECT_EQ(turns, 1) << "one turn for both";
    EXPECT_EQ(total(data->Table1Totalpoints), 433 + 10 + 2 * 500);
    EXPECT_EQ(storedTotal(), before);
    EXPECT_FALSE(data->db.inTransaction());

    data->storePendingTotals();
    EXPECT_EQ(storedTotal(), 433 + 10 + 2 * 500);
    EXPECT_FALSE(data->Table1.editing());

    // A locator corrected in the grid: the rows it marks again are committed, the totals follow.
    edit(1, data->Table2Qra, "KP20LE");
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(column(data->Table2Uusi), (QStringList{"N", ""})) << "the square taken from row 2";
    EXPECT_EQ(total(data->Table1Totalpoints), 10 + 10 + 500);
    EXPECT_EQ(storedTotal(), 433 + 10 + 2 * 500);
    EXPECT_FALSE(data->db.inTransaction());
    data->storePendingTotals();
    EXPECT_EQ(storedTotal(), 10 + 10 + 500);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
