#include "db/map_rows.h"

#include <QSet>
#include <optional>
#include <utility>

#include "db/kisadata.h"
#include "db/qso_selection.h"

namespace locmap {

namespace {

// The band filter compares hakuBand; the entry line's repeat warning reads the band that the
// QSO rules left there, so the map's band is there only while the map walks its rows.
class BandForFilter {
  public:
    BandForFilter(TKisadata& data, int band)
        : value_(data.params.hakuBand), saved_(std::exchange(value_, QString::number(band))) {}
    ~BandForFilter() { value_ = std::move(saved_); }
    BandForFilter(const BandForFilter&) = delete;
    BandForFilter& operator=(const BandForFilter&) = delete;

  private:
    QString& value_;
    QString saved_;
};

// The rows of a choice, over all contests (the current contest's through its own filter), in
// locator order.
QsoSelection::Choice selectionOf(TKisadata& data, const MapRequest& request) {
    QsoSelection::Choice choice{.allContests = true, .fieldOrder = QStringLiteral("Qra")};
    switch (request.choice) {
        case MapChoice::CurrentContest:
            choice.filter = filters::Table2FilterRecord(data);
            break;
        case MapChoice::Satellite:
            choice.filter = filters::emuoto();
            break;
        case MapChoice::Band:
            choice.filter = filters::band(data);
            break;
        case MapChoice::AllQsos:
            break;
    }
    return choice;
}

bool paintsLime(const MapRequest& request) {
    return request.choice == MapChoice::AllQsos || request.choice == MapChoice::Satellite;
}

// A locator not on the map is listed when it is longer than this.
int listedBeyond(const MapRequest& request) {
    return request.choice == MapChoice::Band ? 2 : 4;
}

}  // namespace

MapSquares::MapSquares(TKisadata& data) {
    tbl::Table& table = data.Table4;
    const tbl::Field& name = table.field(QStringLiteral("Ruutu"));
    const tbl::Field& x = table.field(QStringLiteral("X"));
    const tbl::Field& y = table.field(QStringLiteral("Y"));
    rows_.reserve(size_t(table.recordCount()));
    for (int row = 0; row < table.recordCount(); ++row) {
        rows_.push_back({table.rawValue(row, name).toString(),
                         QPoint(qRound(table.rawValue(row, x).toDouble()),
                                qRound(table.rawValue(row, y).toDouble()))});
    }
    for (int i = int(rows_.size()) - 1; i >= 0; --i) byName_.insert(rows_[size_t(i)].name, i);
}

const MapSquare* MapSquares::find(const QString& square) const {
    const auto found = byName_.constFind(square);
    return found == byName_.constEnd() ? nullptr : &rows_[size_t(found.value())];
}

MapRows walkMapRows(TKisadata& data, const MapRequest& request, const MapSquares& squares) {
    std::optional<BandForFilter> band;
    if (request.choice == MapChoice::Band) band.emplace(data, request.band);
    const QsoSelection selection(data, selectionOf(data, request),
                                 QsoSelection::Controls::Suspended);

    const tbl::Table& rows = data.Table2;
    const tbl::Field& qra = *data.Table2Qra;
    const tbl::Field& muoto = *data.Table2Muoto;
    MapRows found;
    QSet<QString> worked;
    QSet<const MapSquare*> painted;
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString locator = rows.rawValue(row, qra).toString().trimmed();
        if (locator.isEmpty()) continue;
        const QString square = squareOf(locator);
        worked.insert(square);
        ++found.qsosBySquare[square];
        const MapSquare* place = squares.find(square);
        if (!place) {
            if (locator.size() > listedBeyond(request)) found.outside << square;
            continue;
        }
        if (painted.contains(place)) continue;
        painted.insert(place);
        const bool satellite =
            rows.rawValue(row, muoto).toString().toUpper() == QLatin1String("SAT");
        found.painted.push_back(
            {place, paintsLime(request) && satellite ? Highlight::Lime : Highlight::Yellow});
    }
    found.squareCount = int(worked.size());
    return found;
}

}  // namespace locmap
