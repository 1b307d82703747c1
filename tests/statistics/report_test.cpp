/*
 * Checks the statistics report on the data alone, without a window: rows go into the table files
 * through Logs, then statistics::report() or bandFigures() reads them through a TKisadata opened
 * on the same directory. The expected text is put together from opening() and one block() per
 * band, so a missing, extra or misplaced line fails the comparison. A block gives the squares
 * worked and the longest distance for Tropo, Aurora and Es.
 */
#include <gtest/gtest.h>

#include "db/kisadata.h"
#include "db/statistics.h"
#include "statistics_fixture.h"

namespace {

using namespace statistics_test;

const QDate may1(2024, 5, 1), may31(2024, 5, 31);

class Report : public ::testing::Test {
  protected:
    QStringList report(const QDate& start = may1, const QDate& end = may31) {
        // Opened afresh for each call, so it sees the rows added before it.
        TKisadata data(dir.path());
        const QStringList lines = statistics::report(data, start, end);
        EXPECT_TRUE(data.qsoViewIsNormal()) << "the normal view is back";
        EXPECT_EQ(data.params.alkudate, start);
        EXPECT_EQ(data.params.loppudate, end);
        return lines;
    }

    // Declared before logs, which writes into this directory when constructed and keeps a
    // reference to it.
    WorkDir dir;
    Logs logs{dir};
};

TEST_F(Report, QsosOn144OnlyGiveTheHeadingAnEmptyLineAndThe144Block) {
    // KP20LE and KP20AA share their first four characters and count once; KP31 makes two squares.
    // The longest Tropo is 700 km, from contest 3; the MS distance has no line of its own.
    logs.add({{144, "2024-05-07", "KP20LE", 312.0, "Tropo"},
              {144, "2024-05-07", "KP20AA", 20.0, "Tropo"},  // the same square
              {144, "2024-05-08", "KP31", 55.0, "MS"},
              {144, "2024-05-09", QVariant(), 700.0, "Tropo", 3}});  // no locator, no square
    const QStringList lines = report();
    EXPECT_EQ(lines, opening("1.5.2024 - 31.5.2024") + block(144, 2, 700, 0, 0));
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(lines[i].indexOf(':'), 16)
            << "the colon in column 17: " << lines[i].toStdString();
    }
}

TEST_F(Report, TheBandsComeInTheirOrderAndHigherBandsNever) {
    // Added out of order, yet the blocks must rise from 50 to 2300; 145, 3400 and 10000 get none.
    logs.add({{2300, "2024-05-02", "KP20LE", 40.0, "Tropo"},
              {3400, "2024-05-02", "KP20LE", 40.0, "Tropo"},
              {10000, "2024-05-02", "KP20LE", 40.0, "Tropo"},
              {433, "2024-05-02", "KP20LE", 30.0, "Es"},
              {50, "2024-05-02", "KP20LE", 1200.0, "Es"},
              {1296, "2024-05-02", "KP20LE", 60.0, "Aurora"},
              {144, "2024-05-02", "KP20LE", 10.0, "Tropo"},
              {145, "2024-05-02", "KP20LE", 10.0, "Tropo"}});
    EXPECT_EQ(report(), opening("1.5.2024 - 31.5.2024") + block(50, 1, 0, 0, 1200) +
                            block(144, 1, 10, 0, 0) + block(433, 1, 0, 0, 30) +
                            block(1296, 1, 0, 60, 0) + block(2300, 1, 40, 0, 0));
}

// Only "Tropo", "Aurora" and "Es" exactly: an empty mode is not "Tropo". Their squares count.
TEST_F(Report, ABandWithoutATropoAuroraOrEsDistanceGetsNoBlock) {
    logs.add({{432, "2024-05-02", "KP20LE", 400.0, "Tropo"},  // not a band of the report
              {433, "2024-05-02", "KP20LE", 400.0, "MS"},
              {433, "2024-05-03", "KP21LE", 500.0, QVariant()},
              {433, "2024-05-04", "KP22LE", 600.0, "AuroraE"},
              {433, "2024-05-05", "KP23LE", 700.0, "tropo"},
              {433, "2024-05-05", "KP24LE", 0.4, "Tropo"},   // rounds to 0
              {144, "2024-05-06", "KP25LE", 0.5, "Aurora"},  // a half goes to the even 0
              {144, "2024-05-06", "KP26LE", QVariant(), "Tropo"},
              {1296, "2024-05-06", "KP27LE", 1.5, "Es"}});
    // 0.4 and 0.5 both round to 0, which counts as no distance; 1.5 rounds to 2 and earns its
    // block.
    EXPECT_EQ(report(), opening("1.5.2024 - 31.5.2024") + block(1296, 1, 0, 0, 2));
}

TEST_F(Report, DistancesAreRoundedHalvesToTheEvenNumber) {
    const std::pair<double, int> cases[] = {
        {144.5, 144}, {145.5, 146}, {145.49, 145}, {145.51, 146}};
    // Each case needs its own directory: the longest distance wins, so in a shared one 146 would
    // hide 144.
    for (const auto& [km, whole] : cases) {
        SCOPED_TRACE(km);
        WorkDir own;
        Logs qsos(own);
        qsos.add({144, "2024-05-02", "KP20LE", km, "Tropo"});
        TKisadata data(own.path());
        const auto figures = statistics::bandFigures(data, may1, may31);
        EXPECT_EQ(figures[1].band, 144);
        EXPECT_EQ(figures[1].tropo, whole);
    }
}

// The range runs from after its start date to its end date, over all contests.
TEST_F(Report, TheStartDateIsOutsideTheEndDateInsideTheDayAfterOutside) {
    // Only 2 May and 31 May fall inside: two squares, with 300 km the longest.
    logs.add({{144, "2024-05-01", "KP20LE", 900.0, "Tropo"},
              {144, "2024-05-02", "KP21LE", 200.0, "Tropo"},
              {144, "2024-05-31", "KP22LE", 300.0, "Tropo", 3},
              {144, "2024-06-01", "KP23LE", 800.0, "Tropo"},
              {144, "2023-05-15", "KP24LE", 850.0, "Tropo"}});
    EXPECT_EQ(report(), opening("1.5.2024 - 31.5.2024") + block(144, 2, 300, 0, 0));
    EXPECT_EQ(report(QDate(2024, 4, 30), QDate(2024, 5, 1)),
              opening("30.4.2024 - 1.5.2024") + block(144, 1, 900, 0, 0));
    // The row of 1 June now lies on the start date, so just the heading and its empty line remain.
    EXPECT_EQ(report(QDate(2024, 6, 1), QDate(2024, 12, 31)), opening("1.6.2024 - 31.12.2024"));
}

}  // namespace
