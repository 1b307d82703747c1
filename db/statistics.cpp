/*
 * Turns QSO rows into figures per band and those into report text. The report call keeps the range
 * and reads the operator's call, bandFigures opens a selection and passes each row to countRow,
 * and reportLines lays out the result. Counting goes into one BandCount per band, in the order of
 * kBands, so one index leads from a row to its figures. Rounding waits until the rows are counted.
 */
#include "db/statistics.h"

#include <QSet>
#include <algorithm>
#include <optional>

#include "db/filters.h"
#include "db/kisadata.h"
#include "db/qso_selection.h"
#include "geo/locator.h"
#include "platform/table/text_format.h"
#include "platform/table/value_access.h"

namespace statistics {

namespace {

// The propagation modes of the longest distances, in the order of the report.
const std::array<QLatin1String, 3> kModes{QLatin1String("Tropo"), QLatin1String("Aurora"),
                                          QLatin1String("Es")};

// What is gathered for one band; the slots of longest follow kModes, and an empty slot means that
// no distance was found for that mode.
struct BandCount {
    QSet<QString> squares;
    std::array<std::optional<double>, 3> longest;
};

// The match is exact: 144 gives index 1 while 432 gives none, and countRow then drops the row.
std::optional<size_t> bandIndex(const QVariant& band) {
    if (tbl::isEmpty(band)) return std::nullopt;
    const auto found = std::find(kBands.begin(), kBands.end(), tbl::numberOf(band));
    if (found == kBands.end()) return std::nullopt;
    return size_t(found - kBands.begin());
}

// One row of the view, counted for its band when it is dated inside the range.
void countRow(TKisadata& data, int row, const QDate& start, const QDate& end,
              std::array<BandCount, kBands.size()>& counts) {
    const tbl::Table& rows = data.Table2;
    const auto band = bandIndex(rows.rawValue(row, *data.Table2Band));
    if (!band) return;
    if (!filters::insideRange(rows.rawValue(row, *data.Table2Pvm).toDate(), start, end)) return;
    BandCount& count = counts[*band];
    const QString& qra = tbl::textOf(rows.rawValue(row, *data.Table2Qra));
    if (!qra.isEmpty()) count.squares.insert(qra.left(4));
    const QString& mode = tbl::textOf(rows.rawValue(row, *data.Table2Muoto));
    const auto m = std::find(kModes.begin(), kModes.end(), mode);
    const QVariant& qrb = rows.rawValue(row, *data.Table2Qrb);
    // The square is already counted here: another mode or an empty distance only keeps the row out
    // of the longest distances.
    if (m == kModes.end() || tbl::isEmpty(qrb)) return;
    std::optional<double>& longest = count.longest[size_t(m - kModes.begin())];
    // The first distance competes with itself and is taken as it is; later 310 against a held 250
    // leaves 310.
    longest = std::max(longest.value_or(tbl::numberOf(qrb)), tbl::numberOf(qrb));
}

int wholeKm(const std::optional<double>& km) {
    return km ? geo::roundHalfEven(*km) : 0;
}

QString heading(const QString& call, const QDate& start, const QDate& end) {
    return QStringLiteral("Ruutukisatilasto %1, %2 - %3")
        .arg(call, tbl::text::formatDate(start), tbl::text::formatDate(end));
}

}  // namespace

std::vector<BandFigures> bandFigures(TKisadata& data, const QDate& start, const QDate& end) {
    std::array<BandCount, kBands.size()> counts;
    {
        // Lives only for this block, so the selection has ended before the figures are built.
        const QsoSelection allContests(data, {.allContests = true},
                                       QsoSelection::Controls::Suspended);
        for (int row = 0; row < data.Table2.recordCount(); ++row) {
            countRow(data, row, start, end, counts);
        }
    }
    std::vector<BandFigures> figures;
    for (size_t b = 0; b < kBands.size(); ++b) {
        const BandCount& count = counts[b];
        // Indexes 0, 1 and 2 are places in kModes; another order there would put distances under
        // the wrong label.
        figures.push_back({kBands[b], int(count.squares.size()), wholeKm(count.longest[0]),
                           wholeKm(count.longest[1]), wholeKm(count.longest[2])});
    }
    return figures;
}

QStringList reportLines(const QString& operatorCall, const QDate& start, const QDate& end,
                        const std::vector<BandFigures>& figures) {
    QStringList lines{heading(operatorCall, start, end), QString()};
    for (const BandFigures& f : figures) {
        // Tests the rounded values, so a longest distance of 0.4 km counts as 0 here.
        if (f.tropo == 0 && f.aurora == 0 && f.es == 0) continue;
        lines << QStringLiteral("%1 MHz:").arg(f.band) << QString()
              << QStringLiteral("Workitut ruudut : %1 kpl").arg(f.squares)
              << QStringLiteral("Pisin QSO Tropo : %1 km").arg(f.tropo)
              << QStringLiteral("          Aurora: %1 km").arg(f.aurora)
              << QStringLiteral("          Es    : %1 km").arg(f.es) << QString();
    }
    return lines;
}

QStringList report(TKisadata& data, const QDate& start, const QDate& end) {
    data.params.alkudate = start;
    data.params.loppudate = end;
    const QString call = data.Table3.field(QStringLiteral("Oprc")).asString();
    return reportLines(call, start, end, bandFigures(data, start, end));
}

}  // namespace statistics
