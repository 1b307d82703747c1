/*
 * Computes the series behind a contest's charts. contestQsos reads the rows from the database, and
 * the other functions work on the vector it returns. Rows with missing values stay in that vector,
 * and each function decides which ones it leaves out. The running score depends on the order of
 * the rows; the rate and the histogram do not.
 */
#include "db/contest_charts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "db/kisadata.h"
#include "db/scoring.h"
#include "geo/locator.h"

namespace charts {

namespace {

// Dates and times as the files store them: ISO text.
QDateTime storedUtc(const QVariant& date, const QVariant& time) {
    const QDate day = QDate::fromString(date.toString(), Qt::ISODate);
    const QTime clock = QTime::fromString(time.toString(), Qt::ISODateWithMs);
    // One unreadable part makes the whole time invalid, which is how the callers recognise a QSO
    // without a time.
    if (!day.isValid() || !clock.isValid()) return {};
    return QDateTime(day, clock, Qt::UTC);
}

QDateTime startOf(const QDateTime& utc, RateUnit unit) {
    switch (unit) {
        case RateUnit::Hour:
            return QDateTime(utc.date(), QTime(utc.time().hour(), 0), Qt::UTC);
        case RateUnit::Day:
            return QDateTime(utc.date(), QTime(0, 0), Qt::UTC);
        case RateUnit::Month:
            break;
    }
    return QDateTime(QDate(utc.date().year(), utc.date().month(), 1), QTime(0, 0), Qt::UTC);
}

QDateTime following(const QDateTime& start, RateUnit unit) {
    switch (unit) {
        case RateUnit::Hour:
            return start.addSecs(3600);
        case RateUnit::Day:
            return start.addDays(1);
        case RateUnit::Month:
            break;
    }
    // Starts are on the first of the month, so adding a month never has to shorten the day.
    return start.addMonths(1);
}

RateUnit unitFor(const QDateTime& first, const QDateTime& last) {
    // Exactly four days still counts by the hour, which gives at most 97 bars, both end hours
    // included.
    if (first.secsTo(last) <= 4 * 24 * 3600) return RateUnit::Hour;
    if (first.daysTo(last) <= 366) return RateUnit::Day;
    return RateUnit::Month;
}

}  // namespace

std::vector<ChartQso> contestQsos(TKisadata& data, double contestNumber) {
    // The columns are read by position below, so the order of this list and the indexes 0 to 8
    // must change together.
    tbl::Statement select(data.db, QStringLiteral("SELECT Pvm, Utc, Kutsu, Qra, Qrb, Band, Ohc, "
                                                  "Uusi, Tupla FROM kisarivi.kisarivi WHERE "
                                                  "Kisanumero = ?1 ORDER BY Kusonumero"));
    select.bind(1, contestNumber);
    std::vector<ChartQso> qsos;
    while (select.step()) {
        const QVariant qrb = select.column(4);
        // An empty distance stays apart from 0 km, since the score and the histogram treat the two
        // differently.
        qsos.push_back({storedUtc(select.column(0), select.column(1)), select.column(2).toString(),
                        select.column(3).toString(),
                        qrb.isNull() ? std::nullopt : std::optional<double>(qrb.toDouble()),
                        select.column(5).toDouble(), select.column(6).toDouble(),
                        select.column(7).toString() == QLatin1String("N"),
                        select.column(8).toString() == QLatin1String("D")});
    }
    return qsos;
}

QsoRate qsoRate(const std::vector<ChartQso>& qsos) {
    std::vector<QDateTime> times;
    for (const ChartQso& qso : qsos) {
        if (qso.utc.isValid()) times.push_back(qso.utc);
    }
    QsoRate rate;
    if (times.empty()) return rate;
    // The rows come in QSO-number order, which need not be the order of time, so both ends are
    // searched for.
    const auto [first, last] = std::minmax_element(times.begin(), times.end());
    // Measured between whole hours: 10:05 to 10:55 four days later is exactly four days and stays
    // hourly.
    rate.unit = unitFor(startOf(*first, RateUnit::Hour), startOf(*last, RateUnit::Hour));
    std::map<QDateTime, int> counts;
    for (const QDateTime& time : times) ++counts[startOf(time, rate.unit)];
    const QDateTime end = counts.rbegin()->first;
    // Steps from the first key to the last. The keys are starts of the same unit in UTC, so the
    // steps land on each of them, and those without a key are the empty bars.
    for (QDateTime at = counts.begin()->first; at <= end; at = following(at, rate.unit)) {
        const auto found = counts.find(at);
        rate.counts.push_back({at, found == counts.end() ? 0 : found->second});
    }
    return rate;
}

std::vector<ScorePoint> runningScore(const std::vector<ChartQso>& qsos, const ContestType& type) {
    scoring::TotalsCounter counter(type);
    std::vector<ScorePoint> points;
    for (const ChartQso& qso : qsos) {
        // Duplicates are handed over with their flag, not skipped here, so that the counter
        // applies the rules to them.
        counter.add({qso.duplicate, qso.qrb.has_value(), qso.qrb.value_or(0), qso.band}, qso.ohc,
                    qso.newSquare, qso.call);
        if (qso.utc.isValid()) points.push_back({qso.utc, counter.result().totalPoints});
    }
    return points;
}

std::vector<int> distanceHistogram(const std::vector<ChartQso>& qsos, int classKm) {
    std::vector<int> classes;
    for (const ChartQso& qso : qsos) {
        // A negative distance would give an index below zero, which size_t cannot hold.
        if (qso.duplicate || !qso.qrb || *qso.qrb < 0) continue;
        // With classes of 50 km, 149.9 km gives 2 and 150 km gives 3.
        const auto index = size_t(std::floor(*qso.qrb / classKm));
        // Grows only when a longer distance turns up, filling the classes between with 0; without
        // any counted QSO the result is empty.
        if (classes.size() <= index) classes.resize(index + 1, 0);
        ++classes[index];
    }
    return classes;
}

std::vector<StationBearing> stationBearings(const std::vector<ChartQso>& qsos,
                                            const QString& ownLocator) {
    std::vector<StationBearing> bearings;
    for (const ChartQso& qso : qsos) {
        if (qso.duplicate) continue;
        const auto path = geo::distanceBearing(ownLocator, qso.qra);
        // The remainder turns a bearing of 360 into 0, so north has one value.
        if (path) bearings.push_back({qso.call, path->bearingDeg % 360, path->distanceKm});
    }
    return bearings;
}

}  // namespace charts
