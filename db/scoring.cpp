#include "db/scoring.h"

#include <cmath>

namespace scoring {

namespace {

struct BandFactor {
    double band;
    int standard;
    int microwave;
};
// Any other band has the factor 1.
constexpr BandFactor kBandFactors[] = {
    {2300, 1, 2}, {3400, 2, 3}, {5670, 3, 4}, {10000, 4, 5}, {24000, 5, 6}};

// The factor of a QSO's distance on the band.
int bandFactor(double band, BandFactors factors) {
    for (const BandFactor& factor : kBandFactors) {
        if (band == factor.band) {
            return factors == BandFactors::Microwave ? factor.microwave : factor.standard;
        }
    }
    return 1;
}

}  // namespace

double qsoPoints(const QsoScore& qso, const ContestType& type) {
    if (qso.duplicate) return 0;
    if (!qso.hasQrb) return 0;
    if (qso.qrb < 10) return 10;
    return qso.qrb * bandFactor(qso.band, type.bandFactors);
}

void TotalsCounter::add(const QsoScore& score, const QString& call) {
    totals_.points += qsoPoints(score, *type_);
    if (score.hasQrb && (!haveBest_ || score.qrb > totals_.bestQrb)) {
        totals_.bestQrb = score.qrb;
        totals_.bestStation = call;
        haveBest_ = true;
    }
}

Totals TotalsCounter::result(int squares, int municipalities) const {
    Totals totals = totals_;
    totals.squares = squares;
    totals.municipalities = municipalities;
    totals.bestQrb = std::round(totals.bestQrb);
    totals.squarePoints = double(totals.squares) * type_->pointsPerSquare;
    totals.municipalityPoints = double(totals.municipalities) * type_->pointsPerMunicipality;
    totals.totalPoints = totals.municipalityPoints + totals.points + totals.squarePoints;
    return totals;
}

}  // namespace scoring
