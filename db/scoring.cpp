/*
 * Turns single QSOs into points and a contest's sums into its final totals. The counter takes rows
 * one by one and keeps running sums, the best distance and a set of municipalities; its result
 * runs a copy of them through scored(), so both ways to the totals share one calculation.
 */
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
    // The minimum is given without the band factor: on band 10000 with the standard factors, 9 km
    // gives 10 points, but 10 km gives 10 * 4 = 40.
    if (qso.qrb < 10) return 10;
    return qso.qrb * bandFactor(qso.band, type.bandFactors);
}

Totals scored(Totals sums, const ContestType& type) {
    sums.bestQrb = std::round(sums.bestQrb);
    sums.squarePoints = double(sums.squares) * type.pointsPerSquare;
    sums.municipalityPoints = double(sums.municipalities) * type.pointsPerMunicipality;
    sums.totalPoints = sums.municipalityPoints + sums.points + sums.squarePoints;
    return sums;
}

void TotalsCounter::add(const QsoScore& score, double ohc, bool newSquare, const QString& call) {
    totals_.points += qsoPoints(score, *type_);
    if (newSquare) ++totals_.squares;
    // Zero means no municipality, and the set counts a repeated number once.
    if (ohc != 0) municipalities_.insert(ohc);
    // Strictly longer, so at equal distances the earlier row keeps its station; haveBest_ lets a
    // first distance of 0 count as well.
    if (score.hasQrb && (!haveBest_ || score.qrb > totals_.bestQrb)) {
        totals_.bestQrb = score.qrb;
        totals_.bestStation = call;
        haveBest_ = true;
    }
}

Totals TotalsCounter::result() const {
    Totals totals = totals_;
    totals.municipalities = int(municipalities_.size());
    return scored(totals, *type_);
}

}  // namespace scoring
