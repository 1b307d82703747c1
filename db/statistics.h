#pragma once

#include <QDate>
#include <QStringList>
#include <array>
#include <vector>

class TKisadata;

// The square statistics over all contests and a range of dates: per band, the squares worked and
// the longest tropospheric, aurora and sporadic-E QSO, as the report text of the statistics
// window and of "tuiskuri --tilasto".
namespace statistics {

// The bands of the report, in its order; higher bands never appear.
inline constexpr std::array<int, 5> kBands{50, 144, 433, 1296, 2300};

struct BandFigures {
    int band = 0;
    int squares = 0;  // distinct four-character squares of the QSOs with a locator
    // The longest distances in whole km (halves to the even number), 0 without such a QSO.
    int tropo = 0, aurora = 0, es = 0;
};

// The figures of each band of kBands, in that order, for the QSOs of all contests dated after
// `start` and not after `end`. A propagation mode counts only as written: "Tropo", "Aurora" and
// "Es" exactly ("AuroraE", "MS" or an empty mode count for the squares alone). The rows are
// chosen through the QSO table with the grids suspended; its normal view is back afterwards.
std::vector<BandFigures> bandFigures(TKisadata& data, const QDate& start, const QDate& end);

// The report: the heading with the operator's call and the dates, an empty line, and the block
// of each band that has a distance that is not 0. The labels put every colon in column 17.
QStringList reportLines(const QString& operatorCall, const QDate& start, const QDate& end,
                        const std::vector<BandFigures>& figures);

// Both for the range, with the operator's call of the station record. The range is left in the
// data module's filter values for the statistics filters.
QStringList report(TKisadata& data, const QDate& start, const QDate& end);

}  // namespace statistics
