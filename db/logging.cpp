/*
 * Stores one entered QSO as a new row, or reports why it was not stored. The texts are converted
 * before the append, so a bad one throws with the table untouched. The appended row then supplies
 * the band for the duplicate check, and is cancelled for a duplicate or filled and posted
 * otherwise.
 */
#include "db/logging.h"

#include "db/contest_type.h"
#include "db/kisadata.h"
#include "db/qso_events.h"
#include "db/utc.h"
#include "geo/locator.h"
#include "platform/table/text_format.h"

namespace {

QDate dateOf(const QString& text, const QDate& today) {
    if (text.isEmpty()) return today;
    const auto date = tbl::text::parseDate(text);
    if (!date) {
        throw tbl::ConversionError(QStringLiteral("'%1' ei ole kelvollinen päivämäärä").arg(text));
    }
    return *date;
}

QTime timeOf(const QString& text, const QTime& now) {
    if (text.isEmpty()) return now;
    const auto time = tbl::text::parseTime(text);
    if (!time) {
        throw tbl::ConversionError(QStringLiteral("'%1' ei ole kelvollinen kellonaika").arg(text));
    }
    return *time;
}

// A locator that gives no distance would be logged without points or a square: refused as a
// date is, so that the operator corrects it.
void requireLocator(const QString& text) {
    if (text.isEmpty() || geo::isCompleteLocator(text)) return;
    throw tbl::ConversionError(
        QStringLiteral("QRA '%1' ei ole kelvollinen lokaattori (kaksi kirjainta A–R, kaksi "
                       "numeroa ja kaksi kirjainta A–X, esimerkiksi KP20LE)")
            .arg(text));
}

void fillRow(TKisadata& data, const PendingQso& qso, const QDate& date, const QTime& time) {
    data.Table2Kutsu->setAsString(qso.call);
    if (!qso.mode.isEmpty()) data.Table2Mode->setAsString(qso.mode);
    if (qso.qslRequested) data.Table2Qsl->setAsString(QStringLiteral("L"));
    data.Table2Pvm->setAsDate(date);
    data.Table2Utc->setAsTime(time);
    // The reports follow the mode, whose change handler may rewrite the default reports; the
    // entered ones must win.
    data.Table2Rsta->setAsString(qso.sent);
    data.Table2Rsts->setAsString(qso.received);
    if (!qso.municipality.isEmpty()) {
        bool whole = false;
        const int number = qso.municipality.toInt(&whole);
        data.Table2Ohc->setAsInteger(whole ? number : 0);
    }
    // Last, because its change handler sets the new-square mark from the row's call and band. With
    // the call still blank, the station's own earlier QSOs would count as another's.
    data.Table2Qra->setAsString(qso.locator);
}

}  // namespace

LogOutcome logQso(TKisadata& data, const PendingQso& qso) {
    if (qso.call.isEmpty()) return {LogResult::NoCall};
    const QDateTime now = data.hooks.now();
    const QDate date = dateOf(qso.date, now.date());
    const QTime time = timeOf(qso.time, utcTimeOfDay(now, data.Table3Gmt->asTime()));
    requireLocator(qso.locator);

    tbl::Table& rows = data.Table2;
    // The call's change handler would store the row while it is half filled, so it is detached
    // until this function returns.
    tbl::Detached callCheck(data.Table2Kutsu->OnChange);
    rows.append();
    if (qso.band) data.Table2Band->setAsFloat(*qso.band);
    // The new row is not stored yet, so a count of one already means an earlier QSO.
    const bool repeat = contestTypeOf(data.contestType()).marksDuplicates &&
                        workedOnBand(data, qso.call, data.Table2Band->value()) > 0;
    if (repeat) {
        // Read before the cancel, which discards the row holding it.
        const QString band = data.Table2Band->asString();
        rows.cancel();
        return {LogResult::Duplicate, band};
    }
    try {
        fillRow(data, qso, date, time);
        const TKisadata::TotalsFollow follow(data);
        rows.post();
    } catch (...) {
        // A row that could not be filled or stored is not left open to be stored half-set.
        if (rows.state() == tbl::State::Insert) rows.cancel();
        throw;
    }
    return {LogResult::Stored};
}
