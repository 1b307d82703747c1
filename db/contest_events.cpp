#include "db/contest_events.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "db/kisadata.h"
#include "db/locator_entry.h"
#include "db/qso_events.h"

namespace {

int lastNumber(tbl::Table& table, tbl::Field& number, int none) {
    table.last();
    if (table.isEmpty() || number.isNull()) return none;
    const double value = number.asFloat();
    return value == double(int(value)) ? int(value) : none;
}

// The highest contest number that any QSO row carries, 0 when there is none: rows left behind by
// a contest that kisa.db no longer has (a restored or copied kisa.db) must never become a new
// contest's rows. The primary index answers the max at once.
int highestRowContest(TKisadata& data) {
    tbl::Statement highest(data.db,
                           QStringLiteral("SELECT max(Kisanumero) FROM kisarivi.kisarivi"));
    if (!highest.step() || highest.column(0).isNull()) return 0;
    return int(std::floor(highest.column(0).toDouble()));
}

void Table1NewRecord(TKisadata& data) {
    data.Table1Kisanumero->setAsInteger(data.viimeKisa + 1);
    data.Table1Pvm->setAsDate(data.hooks.now().date());
    data.Table6.locate(QStringLiteral("Kokoonpano"), QStringLiteral("Perus"));
    data.Table1Kokoonpano->setValue(data.Table6Kokoonpano->value());
    data.Table1Call->setValue(data.Table6Kutsu->value());
    data.Table1Wwl->setValue(data.Table6Lokaattori->value());
}

// The contest's QSO rows go with it, without computing totals for a contest that is going away;
// all of them or none.
// The contest's rows go by its number, not through the QSO table's view: while the contest
// table's controls are suspended (the emptying deletes contest after contest) the view still
// shows the rows of the contest it last followed.
void Table1BeforeDelete(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    tbl::ControlsDisabled quiet(rows);
    rows.checkBrowseMode();
    {
        tbl::Transaction deleting = data.transaction();
        tbl::Statement remove(
            data.db, QStringLiteral("DELETE FROM kisarivi.kisarivi WHERE Kisanumero = ?1"));
        remove.bind(1, data.Table1Kisanumero->asFloat());
        remove.step();
        deleting.commit();
    }
    rows.refresh();
}

void Table1AfterScroll(TKisadata& data) {
    if (!Hooks::ask(data.hooks.mainWindowShowing)) return;
    Hooks::tell(data.hooks.setCaption, contestCaption(data));
    Hooks::run(data.hooks.showGridColumns);
    Hooks::run(data.hooks.contestIndexWanted);
}

void Table1WwlChange(TKisadata& data) {
    const QString own = data.Table1Wwl->asString();
    Hooks::tell(data.hooks.setOwnLocator, own);
    if (!completeLocatorText(own)) return;
    Table1WwlRecompute(data);
}

}  // namespace

QString contestCaption(const TKisadata& data) {
    return QStringLiteral("Tuiskuri - ") + data.Table1Kisanimi->asString() + QLatin1Char(' ') +
           data.Table1Pvm->asString();
}

void installContestEvents(TKisadata& data) {
    TKisadata* d = &data;
    data.Table1.BeforeInsert = [d](tbl::Table& t) {
        d->viimeKisa = std::max(lastNumber(t, *d->Table1Kisanumero, 1), highestRowContest(*d));
    };
    data.Table1.OnNewRecord = [d](tbl::Table&) { Table1NewRecord(*d); };
    data.Table1.BeforeDelete = [d](tbl::Table&) { Table1BeforeDelete(*d); };
    data.Table1.AfterScroll = [d](tbl::Table&) { Table1AfterScroll(*d); };
    data.Table1Wwl->OnChange = [d](tbl::Field&) { Table1WwlChange(*d); };
    data.Table5.BeforeInsert = [d](tbl::Table& t) {
        d->viimeKunta = lastNumber(t, *d->Table5Kuntanumero, 0);
    };
    data.Table5.OnNewRecord = [d](tbl::Table&) {
        d->Table5Kuntanumero->setAsInteger(d->viimeKunta + 1);
    };
}
