/*
 * Checks the chart calculations against counts made independently from the same rows. The rows of
 * eveningRows() go through the SQLite files and TKisadata into contestQsos(), while the tests
 * count the originals again with plain loops, so a fault in storing, reading or calculating shows
 * as a difference. The tests of the hourly, daily and monthly units need only times and build
 * their QSOs by hand.
 */
#include <gtest/gtest.h>

#include "charts_fixture.h"
#include "db/contest_charts.h"
#include "db/kisadata.h"
#include "db/totals.h"

namespace {

using namespace charts_test;

class ChartData : public ::testing::Test {
  protected:
    void SetUp() override {
        addRows(dir, 2, eveningRows());
        // Another contest's rows never count.
        app_test::addContest(dir, {3, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 4});
        // The tables are opened after both contests are written. The list qsos is read once here,
        // so a test that changed rows would have to fetch it again.
        data = std::make_unique<TKisadata>(dir.path());
        qsos = charts::contestQsos(*data, 2);
    }

    // Members are destroyed in reverse order, so the tables close while their directory still
    // exists.
    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    std::vector<charts::ChartQso> qsos;
};

TEST_F(ChartData, HourlyCountsEqualTheRowsCountedHourByHour) {
    const charts::QsoRate rate = charts::qsoRate(qsos);
    EXPECT_EQ(rate.unit, charts::RateUnit::Hour);
    const std::vector<charts::RateCount>& hours = rate.counts;
    // Counted here from the rows themselves: every hour from the first QSO's to the last one's.
    std::vector<std::pair<QDateTime, int>> expected;
    // From 18:00 to 00:00 inclusive makes seven hours: 2, 2, 0, 1, 0, 1 and 1 QSOs. The row
    // without a time is in none of them, because its at() is invalid.
    const QDateTime first(QDate(2024, 5, 7), QTime(18, 0), Qt::UTC);
    const QDateTime last(QDate(2024, 5, 8), QTime(0, 0), Qt::UTC);
    for (QDateTime hour = first; hour <= last; hour = hour.addSecs(3600)) {
        int count = 0;
        for (const Row& row : eveningRows()) {
            const QDateTime at = row.at();
            // The hour includes its start and excludes its end: 18:59:59 belongs to 18 and
            // 19:00:00 to 19.
            if (at.isValid() && at >= hour && at < hour.addSecs(3600)) ++count;
        }
        expected.emplace_back(hour, count);
    }
    ASSERT_EQ(hours.size(), expected.size());
    for (size_t i = 0; i < hours.size(); ++i) {
        EXPECT_EQ(hours[i].start, expected[i].first) << i;
        EXPECT_EQ(hours[i].qsos, expected[i].second) << i;
    }
    // The duplicate is a QSO the operator made; the hour without QSOs is there with 0.
    EXPECT_EQ(hours[1].qsos, 2);
    EXPECT_EQ(hours[2].qsos, 0);
}

// A QSO dated years off (a mistyped year) would make tens of thousands of hourly bars: the rate
// is then counted per day, and over more than a year per month.
TEST(QsoRate, LongerSpansAreCountedPerDayOrPerMonth) {
    const auto at = [](int year, int month, int day, int hour) {
        charts::ChartQso qso;
        qso.utc = QDateTime(QDate(year, month, day), QTime(hour, 30), Qt::UTC);
        return qso;
    };
    struct Case {
        const char* what;
        std::vector<charts::ChartQso> qsos;
        charts::RateUnit unit;
        std::vector<int> counts;
    };
    // The first case is the longest span still counted by hour: 96 hours from 00:30 to 00:30,
    // hence 97 bars with both ends counted. One hour more turns to days, 1 to 5 May, five bars.
    // The third case spans 367 days and turns to months, December 2023 to January 2025, 14 bars
    // with the empty months included.
    const Case cases[] = {
        {"four days", {at(2024, 5, 1, 0), at(2024, 5, 5, 0)}, charts::RateUnit::Hour, {}},
        {"four days and an hour",
         {at(2024, 5, 1, 0), at(2024, 5, 1, 22), at(2024, 5, 5, 1)},
         charts::RateUnit::Day,
         {2, 0, 0, 0, 1}},
        {"a year and a day",
         {at(2023, 12, 31, 12), at(2024, 1, 2, 12), at(2024, 1, 31, 1), at(2025, 1, 1, 0)},
         charts::RateUnit::Month,
         {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const charts::QsoRate rate = charts::qsoRate(c.qsos);
        EXPECT_EQ(rate.unit, c.unit);
        // An empty list of counts marks the case where only the number of bars is checked.
        if (c.counts.empty()) {
            EXPECT_EQ(rate.counts.size(), 97u);
            continue;
        }
        std::vector<int> counts;
        for (const charts::RateCount& count : rate.counts) counts.push_back(count.qsos);
        EXPECT_EQ(counts, c.counts);
    }
}

TEST_F(ChartData, DistanceClassesEqualTheRowsCountedClassByClass) {
    const std::vector<int> classes = charts::distanceHistogram(qsos, 50);
    // Class c holds distances from 50c up to but not including 50(c + 1) km. 999.5 km falls in
    // class 19, from 950 to 1000, so there are 20 classes.
    ASSERT_EQ(classes.size(), 20u) << "up to the class of 999.5 km";
    for (size_t c = 0; c < classes.size(); ++c) {
        int count = 0;
        for (const Row& row : eveningRows()) {
            // A row without a time still counts here: OH6AA at 310 km goes into class 6.
            if (row.duplicate || row.qrb.isNull()) continue;
            const double km = row.qrb.toDouble();
            if (km >= 50.0 * double(c) && km < 50.0 * double(c + 1)) ++count;
        }
        EXPECT_EQ(classes[c], count) << "class " << c;
    }
    EXPECT_EQ(classes[0], 2) << "0.4 and 49.9 km; the duplicate left out";
    EXPECT_EQ(classes[1], 1) << "50 km opens the second class";
}

TEST_F(ChartData, TheScoreRunsUpToTheContestsTotals) {
    // Only the missing time drops a row: the duplicate and the QSO without a locator keep their
    // points, which makes 7 of 8.
    const std::vector<charts::ScorePoint> points =
        charts::runningScore(qsos, contestTypeOf(QStringLiteral("VHF-testi")));
    ASSERT_EQ(points.size(), 7u) << "the row without a time gets no point";
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE(points[i].totalScore, points[i - 1].totalScore) << i;
    }
    // Table1 has to stand on contest 2, since the total compared below is read from its current
    // row and contest 3 is in the table too.
    ASSERT_TRUE(data->Table1.locate(QStringLiteral("Kisanumero"), 2.0));
    recomputeTotals(*data);
    EXPECT_EQ(points.back().totalScore, data->Table1Totalpoints->asFloat());
    EXPECT_GT(points.back().totalScore, 0);
}

TEST_F(ChartData, BearingsOfTheStationsWithALocator) {
    const std::vector<charts::StationBearing> stations =
        charts::stationBearings(qsos, QStringLiteral("KP20LE"));
    QStringList calls;
    for (const charts::StationBearing& s : stations) {
        calls << s.call;
        EXPECT_GE(s.bearingDeg, 0);
        EXPECT_LT(s.bearingDeg, 360) << s.call.toStdString();
    }
    EXPECT_EQ(calls, (QStringList{"OH1AA", "OH2AA", "OH3AA", "OH6AA", "OH7AA", "OH8AA"}))
        << "no duplicate, nothing without a locator";
    // The stations keep the order of the log, so index 1 is OH2AA in KP30LE and index 2 is OH3AA
    // in KP21LE.
    const auto east = stations[1], north = stations[2];
    // Two degrees of longitude at about 60 degrees north are roughly 2 × 111 × 0.5 = 111 km. The
    // shortest path east sets out slightly north of 90 degrees, hence the tolerance.
    EXPECT_NEAR(east.bearingDeg, 90, 2) << "KP30LE lies east of KP20LE";
    EXPECT_NEAR(east.distanceKm, 111, 3);
    EXPECT_EQ(north.bearingDeg, 0) << "KP21LE lies due north";
    EXPECT_EQ(north.distanceKm, 111);
    // Four characters are enough for the own locator, as they are for OH8AA's KP24; three are not.
    EXPECT_EQ(charts::stationBearings(qsos, QStringLiteral("KP20")).size(), 6u);
    EXPECT_TRUE(charts::stationBearings(qsos, QStringLiteral("KP2")).empty())
        << "an own locator that is not complete gives no bearings";
}

// Without QSOs the results are empty lists, not a single bar or class of zero.
TEST_F(ChartData, AContestWithoutQsosHasNothingToDraw) {
    const auto none = charts::contestQsos(*data, 1);
    EXPECT_TRUE(charts::qsoRate(none).counts.empty());
    EXPECT_TRUE(charts::distanceHistogram(none).empty());
    EXPECT_TRUE(charts::runningScore(none, contestTypeOf(QString())).empty());
}

}  // namespace
