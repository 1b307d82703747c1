#include "db/scoring.h"

#include <cmath>

namespace scoring {

std::optional<double> bandOfType(const QString& type) {
    if (type == QLatin1String("50 MHz testi")) return 50;
    if (type == QLatin1String("VHF-testi")) return 144;
    if (type == QLatin1String("UHF-testi") || type == QLatin1String("UHF-torstaitesti")) return 433;
    return std::nullopt;
}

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

void TotalsCounter::add(const QsoScore& score, double ohc, bool newSquare, const QString& call) {
    totals_.points += qsoPoints(score, type_);
    if (newSquare) ++totals_.squares;
    if (ohc != 0) municipalities_.insert(ohc);
    if (score.hasQrb && (!haveBest_ || score.qrb > totals_.bestQrb)) {
        totals_.bestQrb = score.qrb;
        totals_.bestStation = call;
        haveBest_ = true;
    }
}

Totals TotalsCounter::result() const {
    Totals totals = totals_;
    totals.municipalities = int(municipalities_.size());
    totals.bestQrb = std::round(totals.bestQrb);
    totals.squarePoints = double(totals.squares) * pointsPerSquare(type_);
    totals.municipalityPoints = double(totals.municipalities) * pointsPerMunicipality(type_);
    totals.totalPoints = totals.municipalityPoints + totals.points + totals.squarePoints;
    return totals;
}

}  // namespace scoring
