/*
 * Turns the station settings into a checked label sheet, maps each print command to a row
 * selection, and builds the text lines of a label. sheetOf reads and checks the settings one at a
 * time, then tests whether they work together; the first failure throws, so a returned sheet has
 * room for at least one label. The line functions only read the row that the table stands on.
 */
#include "db/qsl_labels.h"

#include <cmath>

#include "db/filters.h"
#include "platform/table/errors.h"
#include "platform/table/table.h"
#include "platform/table/text_format.h"

namespace labels {

namespace {

// Sums of millimetres drift a little: a label that fits to within this fits, as the report
// engine lays it out.
constexpr double kTolerance = 1e-6;

const tbl::Field& setting(const tbl::Table& station, const char* name) {
    return station.field(QLatin1String(name));
}

// The setting's value as the settings window shows it, for a message.
QString shown(const tbl::Field& field) {
    // Completes the sentence of a refusal after its comma, so an empty setting gets words of its
    // own instead of a blank.
    const QString text = field.asString();
    return text.isEmpty() ? QStringLiteral("se on tyhjä") : QStringLiteral("nyt %1").arg(text);
}

// Does not return, so callers go on after a failed check without a return of their own.
[[noreturn]] void refuse(const QString& why) {
    throw tbl::EngineError(QStringLiteral("QSO-tarroja ei voi tulostaa: %1. Korjaa asetus "
                                          "kohdassa Tiedosto > Asetukset > QSO-tarrat.")
                               .arg(why));
}

int columnsOf(const tbl::Field& field) {
    bool whole = false;
    // A fraction such as "2.5" fails the conversion instead of being cut to 2. The lower limit
    // also keeps labelWidth from dividing by zero.
    const int columns = field.asString().trimmed().toInt(&whole);
    if (!whole || columns < 1 || columns > 4) {
        refuse(QStringLiteral("\"Tarroja sivusuunnassa\" on oltava kokonaisluku 1–4, %1")
                   .arg(shown(field)));
    }
    return columns;
}

double heightOf(const tbl::Field& field) {
    const double height = field.asFloat();
    // A height of zero must stop here, since labelsPerColumn divides by it.
    if (field.isNull() || height <= 0) {
        refuse(QStringLiteral("\"Tarran korkeus mm\" on oltava suurempi kuin 0, %1")
                   .arg(shown(field)));
    }
    return height;
}

double marginOf(const tbl::Table& station, const char* name, const char* caption) {
    const tbl::Field& field = setting(station, name);
    const double margin = field.asFloat();
    if (margin < 0) {
        refuse(QStringLiteral("\"%1\" ei voi olla negatiivinen, %2")
                   .arg(QString::fromUtf8(caption), shown(field)));
    }
    return margin;
}

QString mm(double value) {
    return tbl::text::formatNumber(value) + QStringLiteral(" mm");
}

}  // namespace

int Sheet::labelsPerColumn() const {
    // With the default sheet, 297 - 5 - 10 leaves 282 mm, and 282 / 34.9 is about 8.08, so 8
    // labels. The tolerance matters when the height divides the space exactly: a quotient a hair
    // under 10 would otherwise be floored to 9.
    return int(std::floor((kPaperHeight - top - bottom + kTolerance) / labelHeight));
}

Sheet sheetOf(const tbl::Table& station) {
    Sheet sheet;
    sheet.columns = columnsOf(setting(station, "Kolumnit"));
    sheet.labelHeight = heightOf(setting(station, "Korkeus"));
    sheet.top = marginOf(station, "Ylamarginaali", "Ylämarginaali");
    sheet.bottom = marginOf(station, "Alamarginaali", "Alamarginaali");
    sheet.left = marginOf(station, "Vasenmarginaali", "Vasen marginaali");
    sheet.right = marginOf(station, "Oikeamarginaali", "Oikea marginaali");
    // Needs the checked column count, as the width is divided by it. Each margin can be valid
    // alone and still fail here: 110 and 100 mm together use up the 210 mm.
    if (sheet.labelWidth() <= kTolerance) {
        refuse(QStringLiteral("\"Vasen marginaali\" (%1) ja \"Oikea marginaali\" (%2) eivät jätä "
                              "arkin %3 leveydestä tilaa tarroille")
                   .arg(mm(sheet.left), mm(sheet.right), mm(Sheet::kPaperWidth)));
    }
    // Margins of 150 and 120 mm leave 27 mm, too little for a 34.9 mm label, so the count is 0.
    if (sheet.labelsPerColumn() < 1) {
        refuse(QStringLiteral("\"Ylämarginaali\" (%1) ja \"Alamarginaali\" (%2) jättävät arkin "
                              "%3 korkeudesta tilaa %4, eikä siihen mahdu %5 korkea tarra "
                              "(\"Tarran korkeus mm\")")
                   .arg(mm(sheet.top), mm(sheet.bottom), mm(Sheet::kPaperHeight),
                        mm(Sheet::kPaperHeight - sheet.top - sheet.bottom), mm(sheet.labelHeight)));
    }
    return sheet;
}

QsoSelection::Choice selectionOf(Run run) {
    // The two flags are independent: one decides the QSL filter, the other whether rows come from
    // every contest. The index depends on the exact command, since only PromisedThisLog goes
    // without the call order.
    const bool promised = run == Run::PromisedThisLog || run == Run::PromisedAllLogs;
    const bool allLogs = run == Run::PromisedAllLogs || run == Run::AllAllLogs;
    return {.allContests = allLogs,
            .index = run == Run::PromisedThisLog ? QString() : QStringLiteral("call"),
            .fieldOrder = {},
            .filter = promised ? filters::qsl() : filters::Callback()};
}

QString dateLine(const tbl::Table& qso) {
    const QString date = tbl::text::formatDate(qso.field(QStringLiteral("Pvm")).asDate());
    // The stored time is printed as it is, with no zone conversion; "UTC" is just appended.
    const QString time = qso.field(QStringLiteral("Utc")).asTime().toString(QStringLiteral("hhmm"));
    return date + QStringLiteral(", ") + time + QStringLiteral("UTC");
}

QString bandLine(const tbl::Table& qso) {
    const auto text = [&](const char* name) { return qso.field(QLatin1String(name)).asString(); };
    const QString report = QStringLiteral(" RST ") + text("Rsta");
    // A satellite line takes its name from the remark and leaves out band and mode.
    if (text("Muoto").compare(QLatin1String("sat"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Via ") + text("Huom") + report;
    }
    return text("Band") + QStringLiteral(" MHz ") + text("Muoto") + QLatin1Char(' ') +
           text("Mode") + report;
}

}  // namespace labels
