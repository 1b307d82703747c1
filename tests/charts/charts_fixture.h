#pragma once

// A contest of QSO rows written into the files, and the same rows kept by the test, so that the
// test can count them itself.

#include <QDateTime>
#include <QVariant>
#include <vector>

#include "app_test.h"

namespace charts_test {

struct Row {
    int number;
    QString call;
    QString qra;   // empty: none
    QVariant pvm;  // ISO date, or null
    QVariant utc;  // HH:MM:SS.zzz, or null
    QVariant qrb;  // km, or null
    bool duplicate = false;

    QDateTime at() const {
        const QDate day = QDate::fromString(pvm.toString(), Qt::ISODate);
        const QTime time = QTime::fromString(utc.toString(), Qt::ISODateWithMs);
        return day.isValid() && time.isValid() ? QDateTime(day, time, Qt::UTC) : QDateTime();
    }
};

// Contest 2, own locator KP20LE, evening hours of 7 May and past midnight, an hour without QSOs,
// distances on both sides of the 50 km class limits, a duplicate, a row without time and one
// without a locator.
inline const std::vector<Row>& eveningRows() {
    static const std::vector<Row> rows{
        {1, "OH1AA", "KP20LE", "2024-05-07", "18:00:00.000", 0.4},
        {2, "OH2AA", "KP30LE", "2024-05-07", "18:59:59.000", 49.9},
        {3, "OH3AA", "KP21LE", "2024-05-07", "19:00:00.000", 50.0},
        {4, "OH2AA", "KP30LE", "2024-05-07", "19:30:00.000", 49.9, true},
        {5, "OH5AA", "", "2024-05-07", "21:10:00.000", QVariant()},
        {6, "OH6AA", "KP03AA", "2024-05-07", QVariant(), 310.0},
        {7, "OH7AA", "JO99XX", "2024-05-08", "00:05:00.000", 999.5},
        {8, "OH8AA", "KP24", "2024-05-07", "23:59:00.000", 100.0},
    };
    return rows;
}

inline void addRows(const WorkDir& dir, int contest, const std::vector<Row>& rows) {
    app_test::addContest(dir, {contest, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
    for (const Row& r : rows) {
        app_test::sql(dir.path("kisarivi.db"),
                      "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Pvm, Utc, Qrb, "
                      "Band, Tupla, Mode, Rsta, Rsts, Muoto) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                      "144, ?8, 'SSB', '59', '59', 'Tropo')",
                      {double(contest), double(r.number), r.call,
                       r.qra.isEmpty() ? QVariant() : QVariant(r.qra), r.pvm, r.utc, r.qrb,
                       r.duplicate ? QVariant(QStringLiteral("D")) : QVariant()});
    }
}

}  // namespace charts_test
