#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "db/contest_type.h"

class TKisadata;

// What the charts of a contest show, computed from its QSO rows without any window: QSOs per
// hour, the running total score, the distances in classes and the bearings of the stations.
namespace charts {

// One QSO row of a contest as the charts read it.
struct ChartQso {
    QDateTime utc;  // date and UTC time of the QSO; invalid when either is missing
    QString call;
    QString qra;
    std::optional<double> qrb;
    double band = 0;
    double ohc = 0;
    bool newSquare = false;  // Uusi "N"
    bool duplicate = false;  // Tupla "D"
};

// The stored QSO rows of the contest, in QSO-number order, read from the file: the charts follow
// the contest whatever view the QSO table shows at the moment.
std::vector<ChartQso> contestQsos(TKisadata& data, double contestNumber);

// How long one bar of the QSO rate stands for.
enum class RateUnit { Hour, Day, Month };

struct RateCount {
    QDateTime start;  // the start of the hour, day or month, UTC
    int qsos = 0;
};
struct QsoRate {
    RateUnit unit = RateUnit::Hour;
    std::vector<RateCount> counts;
};
// The QSOs of every hour from the first QSO's hour to the last one's, hours without QSOs as 0.
// When the QSOs span more than four days (the standard log, or a QSO whose date was mistyped),
// per day instead, and over more than a year per month, so that the bars stay few enough to
// read. Every QSO with a date and time counts, duplicates too: this is the rate the operator
// kept.
QsoRate qsoRate(const std::vector<ChartQso>& qsos);

struct ScorePoint {
    QDateTime utc;
    double totalScore = 0;
};
// The contest's total score after each QSO, counted in QSO-number order under the type's rules
// as the contest's totals are; a QSO without a date and time adds to the score but gets no point.
std::vector<ScorePoint> runningScore(const std::vector<ChartQso>& qsos, const ContestType& type);

// The number of QSOs in each distance class of `classKm` km: class i holds the distances from
// i * classKm up to (not including) (i + 1) * classKm, up to the class of the longest distance.
// Duplicates and QSOs without a distance are not counted.
std::vector<int> distanceHistogram(const std::vector<ChartQso>& qsos, int classKm = 50);

struct StationBearing {
    QString call;
    int bearingDeg = 0;
    int distanceKm = 0;
};
// The bearing and distance from the own locator of every station worked with a complete
// locator, duplicates left out; nothing when the own locator is not complete.
std::vector<StationBearing> stationBearings(const std::vector<ChartQso>& qsos,
                                            const QString& ownLocator);

}  // namespace charts
