#include "db/qso_events.h"

#include <QHash>

#include "db/contest_index.h"
#include "db/contest_type.h"
#include "db/kisadata.h"
#include "db/locator_entry.h"
#include "db/totals.h"
#include "db/utc.h"
#include "platform/table/text_format.h"
#include "platform/table/value_access.h"

namespace {

// Switches the QSO table's automatic field calculation off for the life of the guard.
class CalculationOff {
  public:
    explicit CalculationOff(tbl::Table& table) : table_(table), was_(table.autoCalcFields()) {
        table_.setAutoCalcFields(false);
    }
    ~CalculationOff() { table_.setAutoCalcFields(was_); }

  private:
    tbl::Table& table_;
    bool was_;
};

QTime utcNow(TKisadata& data) {
    return utcTimeOfDay(data.hooks.now(), data.Table3Gmt->asTime());
}

// A whole number of a number field, or the fallback for an empty or fractional one.
int wholeOr(const QVariant& value, int fallback) {
    if (tbl::isEmpty(value)) return fallback;
    const double number = tbl::numberOf(value);
    const int whole = int(number);
    return double(whole) == number ? whole : fallback;
}

// Bands compared as the filters compare their texts: empty equals only empty.
bool sameBand(const QVariant& a, const QVariant& b) {
    return tbl::isEmpty(a) ? tbl::isEmpty(b)
                           : !tbl::isEmpty(b) && tbl::numberOf(a) == tbl::numberOf(b);
}

// Whether an earlier row of another station on the same band has a locator that begins with
// the square.
using WorkedByAnother =
    std::function<bool(const QVariant& band, const QString& call, const QString& square)>;

// The same question answered by one scan of the rows before `end`, for a square shorter than
// four characters (a locator cut short).
bool scanEarlier(TKisadata& data, int end, const QVariant& band, const QString& call,
                 const QString& square) {
    const tbl::Table& rows = data.Table2;
    for (int row = 0; row < end; ++row) {
        if (!sameBand(rows.rawValue(row, *data.Table2Band), band)) continue;
        if (tbl::textOf(rows.rawValue(row, *data.Table2Kutsu)) == call) continue;
        if (tbl::textOf(rows.rawValue(row, *data.Table2Qra)).startsWith(square)) return true;
    }
    return false;
}

// Distance and new-square mark of the current row against the rows before it.
void markCurrentRow(TKisadata& data, const WorkedByAnother& workedByAnother) {
    tbl::Table& rows = data.Table2;
    if (data.Table2Tupla->asString() == QLatin1String("D")) return;
    data.params.hakuNumero = data.Table2Kusonumero->asFloat();
    const QString qra = data.Table2Qra->asString();
    if (!qra.isEmpty()) lokaattorinselvitys(data, LocatorSource::QsoRow, qra);
    data.params.hakuKutsu = data.Table2Kutsu->asString();
    data.params.hakuBand = data.Table2Band->asString();
    // A row without a locator opens no square.
    const bool opens = !qra.isEmpty() && !workedByAnother(data.Table2Band->value(),
                                                          data.params.hakuKutsu, qra.left(4));
    if (!rows.editing()) rows.edit();
    data.Table2Uusi->setValue(opens ? QVariant(QStringLiteral("N")) : QVariant());
}

void addRow(TKisadata& data, SquareCalls<QString>& earlier, int row) {
    const tbl::Table& rows = data.Table2;
    earlier.count(SquarePlace::of(rows.rawValue(row, *data.Table2Band),
                                  tbl::textOf(rows.rawValue(row, *data.Table2Qra))),
                  tbl::textOf(rows.rawValue(row, *data.Table2Kutsu)));
}

void Table2BeforeInsert(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    CalculationOff calculation(rows);
    rows.last();
    data.viimeKuso = wholeOr(data.Table2Kusonumero->value(), 0);
    data.edellinenPvm = data.Table2Pvm->value();
    data.edellinenBand = data.Table2Band->value();
    data.edellinenMuoto = data.Table2Muoto->asString();
}

void Table2NewRecord(TKisadata& data) {
    CalculationOff calculation(data.Table2);
    data.Table2Kusonumero->setAsInteger(data.viimeKuso + 1);
    if (Hooks::ask(data.hooks.reaali)) {
        data.Table2Pvm->setAsDate(data.hooks.now().date());
        data.Table2Utc->setAsTime(utcNow(data));
    } else if (data.viimeKuso + 1 > 1) {
        data.Table2Pvm->setValue(data.edellinenPvm);
        data.Table2Band->setAsInteger(wholeOr(data.edellinenBand, 0));
        data.Table2Muoto->setAsString(data.edellinenMuoto);
    }
    const QString mode = data.Table1Mode->asString();
    data.Table2Mode->setAsString(mode);
    if (data.Table2Muoto->isNull()) data.Table2Muoto->setAsString(QStringLiteral("Tropo"));
    if (const auto band = contestTypeOf(data.contestType()).newQsoBand) {
        data.Table2Band->setAsFloat(*band);
    }
    if (Hooks::ask(data.hooks.viisysi)) {
        const QString report =
            mode == QLatin1String("CW") ? QStringLiteral("599") : QStringLiteral("59");
        data.Table2Rsta->setAsString(report);
        data.Table2Rsts->setAsString(report);
    }
}

// The rows of the QSO view's scope with the call on the band: the current contest's, or every
// contest's while a selection shows them all.
int rowsOfCallOnBand(TKisadata& data, const QString& call, const QVariant& band) {
    ContestIndex& index = *data.contestIndex;
    return data.Table2.masterFields().isEmpty() ? index.workedOnBandInAnyContest(call, band)
                                                : index.workedOnBand(call, band);
}

void proposeLocator(TKisadata& data, const QString& call) {
    if (const auto qra = firstLocatorOf(data, call)) Hooks::tell(data.hooks.setQraEcho, *qra);
}

void Table2KutsuChange(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    CalculationOff calculation(rows);
    tbl::Detached self(data.Table2Kutsu->OnChange);
    data.params.hakuKutsu = data.Table2Kutsu->asString();
    data.params.hakuBand = data.Table2Band->asString();
    rows.checkBrowseMode();  // the row counts itself
    const bool duplicate =
        rowsOfCallOnBand(data, data.params.hakuKutsu, data.Table2Band->value()) >= 2;
    // The row's after-scroll work (the station history, the grid's hint), as a move to it does.
    rows.moveToRecNo(rows.recNo());
    rows.edit();
    if (duplicate) {
        Hooks::run(data.hooks.beep);
        if (contestTypeOf(data.contestType()).marksDuplicates) {
            data.Table2Tupla->setAsString(QStringLiteral("D"));
        }
        data.Table2Utc->setAsTime(utcNow(data));
        rows.post();
    } else {
        data.Table2Tupla->clear();
        data.Table2Utc->setAsTime(utcNow(data));
    }
    if (Hooks::ask(data.hooks.qrahaku) && !Hooks::ask(data.hooks.kirjausKaynnissa)) {
        proposeLocator(data, data.params.hakuKutsu);
    }
}

void Table2ModeChange(TKisadata& data) {
    const QString mode = data.Table2Mode->asString();
    for (tbl::Field* report : {data.Table2Rsta, data.Table2Rsts}) {
        const QString text = report->asString();
        if (mode == QLatin1String("CW") && text.size() == 2) report->setAsString(text + '9');
        if (mode == QLatin1String("FM") && text.size() == 3) report->setAsString(text.left(2));
    }
}

void aurora(TKisadata& data) {
    const QString report = data.Table2Rsta->asString();
    if (report.endsWith(QLatin1Char('A')) || report.endsWith(QLatin1Char('a'))) {
        data.Table2Muoto->setAsString(QStringLiteral("Aurora"));
    }
}

void Table2AfterScroll(TKisadata& data) {
    Hooks::tell(data.hooks.refreshStationHistory, data.Table2Kutsu->asString());
    Hooks::tell(data.hooks.setGridHint, data.Table2Huom->asString());
}

// Distances and marks from the current row to the end of the view, each row against the rows of
// the view before it.
void markFromCurrentRow(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    const int start = std::max(rows.currentRow(), 0);
    SquareCalls<QString> earlier;
    for (int row = 0; row < start; ++row) addRow(data, earlier, row);
    const tbl::Bookmark back = rows.bookmark();
    for (int row = start;; ++row) {
        markCurrentRow(data, [&](const QVariant& band, const QString& call, const QString& sq) {
            return sq.size() == 4 ? earlier.workedByAnother(SquarePlace::of(band, sq), call)
                                  : scanEarlier(data, row, band, call, sq);
        });
        addRow(data, earlier, row);
        if (row + 1 >= rows.recordCount()) break;
        rows.next();
    }
    rows.checkBrowseMode();
    rows.gotoBookmark(back);
    rows.edit();
}

// Distance and mark of a row being entered, against every stored row of the contest.
void markNewRow(TKisadata& data) {
    if (!data.Table2.editing()) return;
    ContestIndex& index = *data.contestIndex;
    markCurrentRow(data, [&](const QVariant& band, const QString& call, const QString& sq) {
        return index.squareWorkedByAnother(band, call, sq);
    });
}

// Whether the view shows the contest's rows as the index holds them, the current row at
// `position`.
bool viewIsTheIndex(TKisadata& data, int position) {
    const tbl::Table& rows = data.Table2;
    ContestIndex& index = *data.contestIndex;
    return data.qsoViewIsNormal() && position >= 0 && position < rows.recordCount() &&
           index.rowCount() == rows.recordCount() &&
           index.rowidAt(position) == rows.rowidAt(position);
}

// A stored row's locator or band changed: its distance and mark against the rows before it, then
// the marks of the later rows of its old and new squares, where they change. (The other rows do
// not depend on it.) When the view is not the contest's rows in QSO-number order, the marks are
// set from the row to the end of the view instead.
void remarkStoredRow(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    ContestIndex& index = *data.contestIndex;
    const int position = rows.currentRow();
    if (!viewIsTheIndex(data, position)) {
        markFromCurrentRow(data);
        return;
    }
    const tbl::Bookmark back = rows.bookmark();
    const SquarePlace before = index.placeAt(position);
    markCurrentRow(data, [&](const QVariant& band, const QString& call, const QString& sq) {
        return index.squareWorkedByAnother(band, call, sq, position);
    });
    rows.checkBrowseMode();
    if (!viewIsTheIndex(data, position)) {
        // Its number changed in the same edit, and it moved.
        rows.gotoBookmark(back);
        markFromCurrentRow(data);
        return;
    }
    for (const ContestIndex::Mark& mark : index.marksChangedAfter(position, before)) {
        // The view and the index hold the same rows in the same order.
        Q_ASSERT(rows.rowidAt(mark.position) == index.rowidAt(mark.position));
        rows.moveToRecNo(mark.position + 1);
        rows.edit();
        data.Table2Uusi->setValue(mark.opens ? QVariant(QStringLiteral("N")) : QVariant());
    }
    rows.moveToRecNo(position + 1);
    rows.edit();
}

// The marks of a row being entered, or, in one pass, those that `stored` sets from a stored row.
void markRows(TKisadata& data, void (*stored)(TKisadata&), TKisadata::RowPass::Totals totals) {
    tbl::Table& rows = data.Table2;
    CalculationOff calculation(rows);
    tbl::ControlsDisabled quiet(rows);
    if (rows.state() == tbl::State::Insert || rows.isEmpty()) {
        markNewRow(data);
        return;
    }
    TKisadata::RowPass pass(data, TKisadata::RowPass::OnThrow::Keep, totals);
    stored(data);
    pass.finish();
}

// The locator or band of the current row changed: the operator waits for the few rows it
// changes, the totals follow.
void Table2SquareChange(TKisadata& data) {
    markRows(data, remarkStoredRow, TKisadata::RowPass::Totals::Follow);
}

}  // namespace

void markSquares(TKisadata& data) {
    markRows(data, markFromCurrentRow, TKisadata::RowPass::Totals::Inside);
}

void Table1WwlRecompute(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    const tbl::Bookmark back = rows.bookmark();
    tbl::ControlsDisabled quiet(rows);
    {
        TKisadata::RowPass pass(data);
        tbl::Detached afterPost(rows.AfterPost);
        rows.first();
        while (!rows.eof()) {
            const QString qra = data.Table2Qra->asString();
            if (!qra.isEmpty()) lokaattorinselvitys(data, LocatorSource::QsoRow, qra);
            rows.next();
        }
        rows.checkBrowseMode();
        pass.finish();
    }
    if (!rows.isEmpty()) Table2AfterPost(data);
    rows.gotoBookmark(back);
}

std::optional<QString> firstLocatorOf(TKisadata& data, const QString& call) {
    // The case-insensitive index on the call finds the candidates; the exact match picks.
    tbl::Statement first(data.db, QStringLiteral("SELECT Qra FROM kisarivi.kisarivi WHERE Kutsu = "
                                                 "?1 COLLATE NOCASE AND Kutsu = ?1 ORDER BY "
                                                 "Kisanumero, Kusonumero LIMIT 1"));
    first.bind(1, call);
    if (!first.step()) return std::nullopt;
    return first.column(0).toString();
}

int workedOnBand(TKisadata& data, const QString& call, const QVariant& band) {
    return data.contestIndex->workedOnBand(call, band);
}

void installQsoEvents(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    TKisadata* d = &data;
    rows.BeforeInsert = [d](tbl::Table&) { Table2BeforeInsert(*d); };
    rows.OnNewRecord = [d](tbl::Table&) { Table2NewRecord(*d); };
    rows.AfterScroll = [d](tbl::Table&) { Table2AfterScroll(*d); };
    rows.AfterPost = [d](tbl::Table&) { Table2AfterPost(*d); };
    rows.AfterDelete = [d](tbl::Table&) { Table2AfterPost(*d); };
    rows.OnCalcFields = [d](tbl::Table&) { d->Table2Pist->setAsFloat(qsoPointsOfRow(*d)); };
    data.Table2Kutsu->OnChange = [d](tbl::Field&) { Table2KutsuChange(*d); };
    data.Table2Qra->OnChange = [d](tbl::Field&) { Table2SquareChange(*d); };
    data.Table2Band->OnChange = [d](tbl::Field&) { Table2SquareChange(*d); };
    data.Table2Mode->OnChange = [d](tbl::Field&) { Table2ModeChange(*d); };
    data.Table2Rsta->OnChange = [d](tbl::Field&) { aurora(*d); };
}
