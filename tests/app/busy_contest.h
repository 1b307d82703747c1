#pragma once

// A contest as a busy weekend leaves it: many QSOs with calls and locators from all over the
// north of Europe, and their distances from the contest's own locator.

#include <QStringList>

#include "app_test.h"
#include "geo/locator.h"

namespace app_test {

// Contest `number` of type VHF-testi from KP20LE with `qsos` rows numbered from 1, written in
// one statement; the rows have no new-square marks and the contest no totals until the program
// recalculates them.
inline void addBusyContest(const WorkDir& dir, int number, int qsos) {
    const QString own = QStringLiteral("KP20LE");
    addContest(dir, {number, "2024-05-11", "VHF-testi", "VHF-testi", own, 0});
    const QStringList prefixes{"OH1", "OH2", "OH3", "OH5", "OH6", "OH7", "OH8", "OH9",
                               "SM5", "SM2", "ES1", "ES5", "LA9", "OZ1", "YL2", "UA1"};
    const QStringList fields{"KP", "KP", "KP", "KO", "KQ", "JP", "JO", "LP", "LO"};
    const auto letter = [](unsigned n) { return QChar(u'A' + char16_t(n % 24)); };
    unsigned seed = 2024;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    QStringList rows;
    for (int q = 1; q <= qsos; ++q) {
        const QString call = prefixes[int(next() % prefixes.size())] + letter(next()) +
                             letter(next()) + (next() % 3 ? QString(letter(next())) : QString());
        const QString qra = fields[int(next() % fields.size())] + QString::number(next() % 10) +
                            QString::number(next() % 10) + letter(next()) + letter(next());
        const int qrb = geo::distanceBearing(own, qra)->distanceKm;
        const bool cw = next() % 4 == 0;
        const int minutes = 12 * 60 + q / 3;
        rows << QStringLiteral(
                    "(%1, %2, '%3', '%4', %5, '2024-05-11', '%6:%7:00.000', '%8', "
                    "'%9', '%9', 144, 'Tropo')")
                    .arg(number)
                    .arg(q)
                    .arg(call, qra)
                    .arg(qrb)
                    .arg(minutes / 60 % 24, 2, 10, QChar(u'0'))
                    .arg(minutes % 60, 2, 10, QChar(u'0'))
                    .arg(cw ? "CW" : "SSB", cw ? "599" : "59");
    }
    sql(dir.path("kisarivi.db"),
        "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Qrb, Pvm, Utc, Mode, Rsta, "
        "Rsts, Band, Muoto) VALUES " +
            rows.join(", "));
}

}  // namespace app_test
