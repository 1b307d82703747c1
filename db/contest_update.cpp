#include "db/contest_update.h"

#include <vector>

#include "db/contest_index.h"
#include "db/contest_type.h"
#include "db/kisadata.h"
#include "db/totals.h"

namespace {

struct StoredRow {
    qint64 rowid;
    QVariant band;
    QString call, qra;
    bool duplicate;
    bool marked;  // Uusi "N"
};

std::vector<StoredRow> contestRows(TKisadata& data, double contestNumber) {
    tbl::Statement select(data.db,
                          QStringLiteral("SELECT rowid, Band, Kutsu, Qra, Tupla, Uusi FROM "
                                         "kisarivi.kisarivi WHERE Kisanumero = ?1 ORDER "
                                         "BY Kusonumero"));
    select.bind(1, contestNumber);
    std::vector<StoredRow> rows;
    while (select.step()) {
        const QVariant band = select.column(1);
        rows.push_back({select.column(0).toLongLong(),
                        band.isNull() ? QVariant() : QVariant(band.toDouble()),
                        select.column(2).toString(), select.column(3).toString(),
                        select.column(4).toString() == QLatin1String("D"),
                        select.column(5).toString() == QLatin1String("N")});
    }
    return rows;
}

QString storedType(TKisadata& data, double contestNumber) {
    tbl::Statement select(data.db,
                          QStringLiteral("SELECT Tyyppi FROM main.kisa WHERE Kisanumero = ?1"));
    select.bind(1, contestNumber);
    return select.step() ? select.column(0).toString() : QString();
}

// Whether a row before `end` of another station on the band has a locator that begins with a
// square shorter than four characters (a locator cut short), by one scan of them.
bool scanEarlier(const std::vector<StoredRow>& rows, size_t end, const SquarePlace& wanted,
                 const QString& call) {
    for (size_t i = 0; i < end; ++i) {
        const StoredRow& row = rows[i];
        if (row.call == call) continue;
        const SquarePlace place = SquarePlace::of(row.band, row.qra);
        if (place.onBandOf(wanted) && place.beginsWith(wanted)) return true;
    }
    return false;
}

// The marks as the square marking gives them, row by row in QSO-number order: a duplicate keeps
// its mark, any other row opens a square when it has a locator and no earlier row of another
// station on its band has one in that square. Returns whether a mark changed.
bool markSquares(TKisadata& data, std::vector<StoredRow>& rows) {
    tbl::Statement update(
        data.db, QStringLiteral("UPDATE kisarivi.kisarivi SET Uusi = ?1 WHERE rowid = ?2"));
    SquareCalls<QString> earlier;
    bool changed = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        StoredRow& row = rows[i];
        const SquarePlace place = SquarePlace::of(row.band, row.qra.left(4));
        if (!row.duplicate) {
            const bool worked = place.squareLength == 4 ? earlier.workedByAnother(place, row.call)
                                                        : scanEarlier(rows, i, place, row.call);
            const bool opens = !row.qra.isEmpty() && !worked;
            if (opens != row.marked) {
                update.bind(1, opens ? QVariant(QStringLiteral("N")) : QVariant());
                update.bind(2, row.rowid);
                update.step();
                update.reset();
                row.marked = opens;
                changed = true;
            }
        }
        earlier.count(place, row.call);
    }
    return changed;
}

}  // namespace

void bringContestUpToDate(TKisadata& data, double contestNumber) {
    const ContestType& type = contestTypeOf(storedType(data, contestNumber));
    std::vector<StoredRow> rows = contestRows(data, contestNumber);
    tbl::Transaction transaction = data.transaction();
    const bool marksChanged = markSquares(data, rows);
    storeContestTotals(data, contestNumber, storedContestTotals(data, contestNumber, type));
    transaction.commit();
    // The views read what the files hold now, each keeping its place and selection.
    data.Table1.refresh();
    if (marksChanged) data.Table2.refresh();
}
