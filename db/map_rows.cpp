#include "db/map_rows.h"

#include <QSet>
#include <utility>

#include "db/kisadata.h"
#include "platform/table/sqlite.h"

namespace locmap {

namespace {

struct RowQuery {
    QString sql;
    QVariant value;  // ?1, when the choice has one
};

// The rows of a choice from the file, in locator order (rows of the same locator in the order
// they were stored), with the columns the drawing reads: the locator and the propagation mode.
// They are the rows that the choice's filter of the QSO table accepts: Table2FilterRecord for
// the current contest, emuoto for the satellite QSOs (Muoto "SAT" in any case), band for one
// band (its text is the whole number of MHz).
RowQuery rowsOf(TKisadata& data, const MapRequest& request) {
    QString where;
    QVariant value;
    switch (request.choice) {
        case MapChoice::CurrentContest:
            where = QStringLiteral(" WHERE Kisanumero = ?1");
            value = data.Table1Kisanumero->asFloat();
            break;
        case MapChoice::Satellite:
            where = QStringLiteral(" WHERE upper(Muoto) = 'SAT'");
            break;
        case MapChoice::Band:
            where = QStringLiteral(" WHERE Band = ?1");
            value = double(request.band);
            break;
        case MapChoice::AllQsos:
            break;
    }
    return {QStringLiteral("SELECT Qra, Muoto FROM kisarivi.kisarivi") + where +
                QStringLiteral(" ORDER BY Qra, rowid"),
            value};
}

bool paintsLime(const MapRequest& request) {
    return request.choice == MapChoice::AllQsos || request.choice == MapChoice::Satellite;
}

// A locator not on the map is listed when it is longer than this.
int listedBeyond(const MapRequest& request) {
    return request.choice == MapChoice::Band ? 2 : 4;
}

// One drawing's findings, gathered row by row in locator order.
class Walk {
  public:
    Walk(const MapRequest& request, const MapSquares& squares)
        : request_(request), squares_(squares) {}

    void add(const QString& qra, const QString& muoto) {
        const QString locator = qra.trimmed();
        if (locator.isEmpty()) return;
        const QString square = squareOf(locator);
        worked_.insert(square);
        ++found_.qsosBySquare[square];
        const MapSquare* place = squares_.find(square);
        if (!place) {
            if (locator.size() > listedBeyond(request_)) found_.outside << square;
            return;
        }
        // The first QSO of a square decides its colour.
        if (painted_.contains(place)) return;
        painted_.insert(place);
        const bool satellite = muoto.toUpper() == QLatin1String("SAT");
        found_.painted.push_back(
            {*place, paintsLime(request_) && satellite ? Highlight::Lime : Highlight::Yellow});
    }

    MapRows finish() {
        found_.squareCount = int(worked_.size());
        return std::move(found_);
    }

  private:
    const MapRequest request_;
    const MapSquares& squares_;
    MapRows found_;
    QSet<QString> worked_;
    QSet<const MapSquare*> painted_;
};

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
    // A row being edited is stored first, as a selection of the table would store it.
    data.Table2.checkBrowseMode();
    const RowQuery query = rowsOf(data, request);
    tbl::Statement rows(data.db, query.sql);
    if (query.value.isValid()) rows.bind(1, query.value);
    Walk walk(request, squares);
    while (rows.step()) walk.add(rows.column(0).toString(), rows.column(1).toString());
    return walk.finish();
}

}  // namespace locmap
