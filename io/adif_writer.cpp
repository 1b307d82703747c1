/*
 * Turns a saved log into the lines of an ADI file. adifLines writes the header and then calls
 * record once per QSO; record builds one long line by appending fields that adifField wraps as
 * tag, length and value. The small helpers before record each translate one stored value into
 * ADIF's own word or number. They answer with an empty string when there is no translation, and
 * record then leaves out the mode, band or propagation field. Nothing is kept between calls.
 */
#include "io/adif_writer.h"

#include "io/field_text.h"
#include "platform/table/text_format.h"

#include <array>
#include <utility>

namespace io {

namespace {

// <NAME:LENGTH>value, the length counted in characters of the value as written.
QString adifField(const char* name, const QString& value) {
    // "OH2AB" under CALL becomes <CALL:5>OH2AB. An empty value still gives a tag, with length 0,
    // so a caller that wants no tag must test before calling.
    return QLatin1Char('<') + QLatin1String(name) + QLatin1Char(':') +
           QString::number(value.size()) + QLatin1Char('>') + value;
}

// An invalid date gives an empty text, so the record then carries QSO_DATE with length 0. The year
// is padded to four digits to keep the form YYYYMMDD: 5 March 2024 is 20240305.
QString adifDate(const QDate& date) {
    if (!date.isValid()) return QString();
    return QString::number(date.year()).rightJustified(4, QLatin1Char('0')) +
           field::twoDigits(date.month()) + field::twoDigits(date.day());
}

// A row without a band (an empty band, or 0 from a log whose band column was not a number).
bool hasBand(const std::optional<double>& band) {
    // The test is on the rounded figure, so 0.4 counts as no band just as 0 does. True also means
    // that the optional holds a value, which record relies on when it dereferences it.
    return band && tbl::text::roundHalfAway(*band) > 0;
}

// The band as whole MHz, except that 433 is written as 430.
QString adifFrequency(double band) {
    // Rounding comes first, so 432.9 becomes 433 and is then written as 430. Other bands go out as
    // their rounded number, 1296 as 1296.
    const qint64 mhz = tbl::text::roundHalfAway(band);
    return QString::number(mhz == 433 ? 430 : mhz);
}

// ADIF's name of a mode, from the Mode enumeration of ADIF 3.1.4 (whose values are read without
// regard to case); empty for a mode ADIF does not know, which the record then leaves out.
QString adifMode(const QString& mode) {
    static constexpr const char* modes[] = {
        "AM",     "ARDOP",   "ATV",  "CHIP",  "CLO",    "CONTESTI", "CW",     "DIGITALVOICE",
        "DOMINO", "DYNAMIC", "FAX",  "FM",    "FSK441", "FT8",      "HELL",   "ISCAT",
        "JT4",    "JT6M",    "JT9",  "JT44",  "JT65",   "MFSK",     "MSK144", "MT63",
        "OLIVIA", "OPERA",   "PAC",  "PAX",   "PKT",    "PSK",      "PSK2K",  "Q15",
        "QRA64",  "ROS",     "RTTY", "RTTYM", "SSB",    "SSTV",     "T10",    "THOR",
        "THRB",   "TOR",     "V4",   "VOI",   "WINMOR", "WSPR"};
    for (const char* name : modes) {
        // The table's spelling is returned, not the log's: "ssb" is written as SSB. The whole word
        // must match, so "SSB2" finds nothing.
        if (mode.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QLatin1String(name);
    }
    return QString();
}

// H is tested before L, so a value holding both gives Y. The letters are matched in upper case
// only, and an empty value gives N.
QString qslSent(const QString& qsl) {
    if (qsl.contains(QLatin1Char('H'))) return QStringLiteral("Y");
    if (qsl.contains(QLatin1Char('L'))) return QStringLiteral("R");
    return QStringLiteral("N");
}

// Looks only at S, independently of the letters that qslSent reads: "HS" is Y for both fields.
QString qslReceived(const QString& qsl) {
    return qsl.contains(QLatin1Char('S')) ? QStringLiteral("Y") : QStringLiteral("N");
}

// Builds one record. Reports, band, mode and propagation are left out when they have nothing to
// say, while date, time, call, locator, QSL marks and comment are written even when empty.
QString record(const QsoValues& qso) {
    QString line;
    line += adifField("QSO_DATE", adifDate(qso.Pvm));
    line += adifField("TIME_ON", field::hhmm(qso.Utc));
    line += adifField("CALL", qso.Kutsu);
    if (!qso.Rsta.isEmpty()) line += adifField("RST_SENT", qso.Rsta);
    if (!qso.Rsts.isEmpty()) line += adifField("RST_RCVD", qso.Rsts);
    if (hasBand(qso.Band)) {
        // BAND and FREQ are decided separately: a band of 47000 has no name in adifBand, so it
        // gets FREQ alone.
        const QString band = adifBand(qso.Band);
        if (!band.isEmpty()) line += adifField("BAND", band);
        line += adifField("FREQ", adifFrequency(*qso.Band));
    }
    const QString mode = adifMode(qso.Mode);
    if (!mode.isEmpty()) line += adifField("MODE", mode);
    const QString propagation = adifPropagationMode(qso.Muoto);
    if (!propagation.isEmpty()) line += adifField("PROP_MODE", propagation);
    line += adifField("GRIDSQUARE", qso.Qra);
    line += adifField("QSL_SENT", qslSent(qso.Qsl));
    line += adifField("QSL_RCVD", qslReceived(qso.Qsl));
    line += adifField("COMMENT", qso.Huom);
    line += QStringLiteral("<EOR>");
    return line;
}

}  // namespace

// Only the exact rounded number finds a name: 433 gives 70cm, but 432 gives nothing. Frequencies
// must therefore already have been brought to the program's band numbers.
QString adifBand(const std::optional<double>& band) {
    static constexpr std::array<std::pair<qint64, const char*>, 9> names{{{50, "6m"},
                                                                          {144, "2m"},
                                                                          {433, "70cm"},
                                                                          {1296, "23cm"},
                                                                          {2300, "13cm"},
                                                                          {3400, "9cm"},
                                                                          {5670, "6cm"},
                                                                          {10000, "3cm"},
                                                                          {24000, "1.25cm"}}};
    if (!band) return QString();
    const qint64 mhz = tbl::text::roundHalfAway(*band);
    for (const auto& [number, name] : names) {
        if (number == mhz) return QLatin1String(name);
    }
    return QString();
}

// The comparison is exact and minds case, unlike that of adifMode: "Es" gives ES, "ES" gives an
// empty text.
QString adifPropagationMode(const QString& muoto) {
    static constexpr std::array<std::pair<const char*, const char*>, 7> codes{{{"Tropo", "TR"},
                                                                               {"Aurora", "AUR"},
                                                                               {"AuroraE", "AUE"},
                                                                               {"EME", "EME"},
                                                                               {"Es", "ES"},
                                                                               {"MS", "MS"},
                                                                               {"Sat", "SAT"}}};
    for (const auto& [word, code] : codes) {
        if (muoto == QLatin1String(word)) return QLatin1String(code);
    }
    return QString();
}

// The header opens with plain text because an ADI file that begins with "<" is read as having no
// header. A log without QSOs gives just the four header lines; records follow in the log's order.
QStringList adifLines(const SavedLog& log) {
    QStringList lines{
        QStringLiteral("This ADIF file created by Tuiskuri"),
        adifField("ADIF_VER", QStringLiteral("3.1.4")),
        adifField("PROGRAMID", QStringLiteral("Tuiskuri")),
        QStringLiteral("<EOH>"),
    };
    for (const QsoValues& qso : log.qsos) lines.append(record(qso));
    return lines;
}

}  // namespace io
