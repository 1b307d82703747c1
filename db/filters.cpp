/*
 * Builds the predicates that decide, row by row, which QSO rows a filtered table shows. Callbacks
 * that take the data module keep a reference to it and read the current contest or the search
 * parameters at each test, so a changed parameter counts from the next row tested and the module
 * must outlive the callback. Only Table2FilterRecord compares the contest number; the others judge
 * whatever rows they are handed.
 */
#include "db/filters.h"

#include "db/kisadata.h"
#include "platform/table/errors.h"
#include "platform/table/text_format.h"

namespace filters {

namespace {

QString text(tbl::Table& rows, const char* field) {
    return rows.field(QLatin1String(field)).asString();
}

QString bandText(tbl::Table& rows) {
    return text(rows, "Band");
}

// Keeps the bare pointer, so the state must be a string that outlives the callback, such as a
// literal. The match is exact: "S" does not accept "SH".
Callback qslIs(const char* state) {
    return [state](tbl::Table& rows) { return text(rows, "Qsl") == QLatin1String(state); };
}

Callback receivedOn(double wantedBand) {
    return [wantedBand](tbl::Table& rows) {
        // Both "S" and "SH" pass, but a row without a locator does not.
        return text(rows, "Qsl").startsWith(QLatin1Char('S')) && !text(rows, "Qra").isEmpty() &&
               rows.field(QStringLiteral("Band")).asFloat() == wantedBand;
    };
}

}  // namespace

// With start 1 May and end 3 May, only 2 and 3 May pass. A null start leaves the range open below,
// while a null end rejects every date.
bool insideRange(const QDate& date, const QDate& start, const QDate& end) {
    return date.isValid() && date > start && date <= end;
}

// " 144 " gives 144; empty text or "144.5" throws.
int wholeBand(const QString& value) {
    bool ok = false;
    const int band = value.trimmed().toInt(&ok);
    if (!ok) {
        throw tbl::ConversionError(
            QStringLiteral("Bandi '%1' ei ole kokonaisluku (esim. 144)").arg(value.trimmed()));
    }
    return band;
}

Callback Table2FilterRecord(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        return rows.field(QStringLiteral("Kisanumero")).asFloat() ==
               data.Table1Kisanumero->asFloat();
    };
}

Callback emuoto() {
    return [](tbl::Table& rows) { return text(rows, "Muoto").toUpper() == QLatin1String("SAT"); };
}

Callback calli(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        return text(rows, "Kutsu") == data.params.hakuKutsu &&
               bandText(rows) == data.params.hakuBand;
    };
}

// Strictly below the number: with hakuNumero 10, QSO 9 can match and QSO 10 cannot.
Callback loca(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        return text(rows, "Kutsu") != data.params.hakuKutsu &&
               rows.field(QStringLiteral("Kusonumero")).asFloat() < data.params.hakuNumero &&
               bandText(rows) == data.params.hakuBand;
    };
}

Callback band(TKisadata& data) {
    return [&data](tbl::Table& rows) { return bandText(rows) == data.params.hakuBand; };
}

Callback bandetpvm(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        return bandText(rows) == data.params.hakuBand &&
               insideRange(rows.field(QStringLiteral("Pvm")).asDate(), data.params.alkudate,
                           data.params.loppudate);
    };
}

Callback propagaatio(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        return bandText(rows) == data.params.hakuBand &&
               text(rows, "Muoto") == data.params.hakuMuoto &&
               insideRange(rows.field(QStringLiteral("Pvm")).asDate(), data.params.alkudate,
                           data.params.loppudate);
    };
}

Callback pvm(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        // The null test keeps out rows without a band even while valintaBand is still 0.
        return insideRange(rows.field(QStringLiteral("Pvm")).asDate(), data.params.alaku,
                           data.params.loppu) &&
               !rows.field(QStringLiteral("Band")).isNull() &&
               rows.field(QStringLiteral("Band")).asFloat() == data.params.valintaBand;
    };
}

Callback qsl() {
    // An L anywhere in the state is enough, whereas luvatut takes exactly "L".
    return [](tbl::Table& rows) { return text(rows, "Qsl").contains(QLatin1Char('L')); };
}

Callback qslt() {
    return receivedOn(144);
}
Callback qsltuhf() {
    return receivedOn(433);
}
Callback saadut() {
    return qslIs("S");
}
Callback lahetetyt() {
    return qslIs("H");
}
Callback saadutlahet() {
    return qslIs("SH");
}
Callback luvatut() {
    return qslIs("L");
}

Callback kutsulla(TKisadata& data) {
    return [&data](tbl::Table& rows) { return text(rows, "Kutsu") == data.params.listaKutsu; };
}

Callback deitilla(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        // Text that does not parse as a date matches no row.
        const auto wanted = tbl::text::parseDate(data.params.listaPvm);
        return wanted && rows.field(QStringLiteral("Pvm")).asDate() == *wanted;
    };
}

Callback lokalla(TKisadata& data) {
    return [&data](tbl::Table& rows) {
        // Only the first four characters count, so KP20LE matches KP20AB; an empty choice matches
        // only rows without a locator.
        return text(rows, "Qra").left(4) == data.params.listaLoka.left(4);
    };
}

}  // namespace filters
