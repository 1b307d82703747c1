#include "db/scoring.h"

#include <cmath>
#include <set>

namespace scoring {

int pointsPerSquare(const QString& type) {
    if (type == QLatin1String("VHF-testi") || type == QLatin1String("50 MHz testi")) return 500;
    if (type == QLatin1String("1,3 GHz-testi") || type == QLatin1String("Mikroaaltotesti") ||
        type.startsWith(QLatin1String("Giga"))) {
        return 100;
    }
    return 300;
}

int pointsPerMunicipality(const QString& type) {
    return type == QLatin1String("UHF-torstaitesti") ? 100 : 0;
}

int bandFactor(double band, const QString& type) {
    const int microwave = type == QLatin1String("Mikroaaltotesti") ? 1 : 0;
    if (band == 2300) return 1 + microwave;
    if (band == 3400) return 2 + microwave;
    if (band == 5670) return 3 + microwave;
    if (band == 10000) return 4 + microwave;
    if (band == 24000) return 5 + microwave;
    return 1;
}

double qsoPoints(const QsoScore& qso, const QString& type) {
    if (qso.duplicate) return 0;
    if (!qso.hasQrb) return 0;
    if (qso.qrb < 10) return 10;
    return qso.qrb * bandFactor(qso.band, type);
}

Totals computeTotals(const std::vector<TotalsRow>& rows, const QString& type) {
    Totals totals;
    std::set<double> municipalities;
    bool haveBest = false;
    for (const TotalsRow& row : rows) {
        totals.points += qsoPoints(row.score, type);
        if (row.newSquare) ++totals.squares;
        if (row.ohc != 0) municipalities.insert(row.ohc);
        const double qrb = row.score.hasQrb ? row.score.qrb : 0;
        if (row.score.hasQrb && (!haveBest || qrb > totals.bestQrb)) {
            totals.bestQrb = qrb;
            totals.bestStation = row.call;
            haveBest = true;
        }
    }
    totals.municipalities = int(municipalities.size());
    totals.bestQrb = std::round(totals.bestQrb);
    totals.squarePoints = double(totals.squares) * pointsPerSquare(type);
    totals.municipalityPoints = double(totals.municipalities) * pointsPerMunicipality(type);
    totals.totalPoints = totals.municipalityPoints + totals.points + totals.squarePoints;
    return totals;
}

}  // namespace scoring
