#pragma once

#include <QString>
#include <QStringList>

#include "io/import_values.h"

// Readers of the log files of four other logging programs. None of the formats is tested for
// its identity: the filter entry chosen in the open dialog alone decides which reader runs.
// Every line (Tessu: record) is one QSO, except where a reader says otherwise; a date, time or
// band that does not convert, a line too short to hold the columns it must (Tessu, Lokkari,
// Rastas: its reports, and its locator or band), and an empty line throw ImportError with the
// rows read before it. Empty lines after the last QSO line are the end of the file. A date holds
// digits only; a NUL ends a field's text. Only the Rastas format sets contest values; no format
// sets equipment or station values.
//
// Where a reader takes "the token", it is the text before the next blank (or the end); "cutting
// the next token" removes the text up to and including the next blank; "skipping a column of
// width W" cuts the next token W - L times, L being the length of the token it starts with.
//
// A band written with a decimal point (Raiku, Lokkari) is a GHz band: 1.3 is 1296, 2.3 is 2300,
// 3.4 is 3400, 5.7 is 5670, 10 is 10000 and 24 is 24000 MHz; another value that is not a whole
// number does not convert. A decimal comma counts as a decimal point. A whole number inside a
// band's edges is that band (432 is 433, 145 is 144); another stays as written.
namespace io {

// Raiku (".asc"): date YYMMDD, time HHMM, call, sent and received reports, band and mode as
// blank-separated columns. No locator, no municipality.
ImportedLog readRaiku(const QStringList& lines);

// Tessu / Tessula (".tes"): one record a line in a file with line ends (CR LF or LF); in a file
// without them, records of exactly 80 characters, so this reader takes the whole text of the
// file rather than its lines. The first record is a header and is skipped; the date of every QSO
// is in year, whatever the header says. A shorter last record is read too unless it holds
// nothing but blanks. Errors name the 1-based line, or the record of a file without line ends.
// The QSOs carry no band.
ImportedLog readTessu(const QString& text, int year);

// The year typed in the Tessu year box: a whole number, else tbl::ConversionError.
int readTessuYear(const QString& text);

// Lokkari (".log"): date DDMMYY and time HHMM, then the call and fixed columns of sent and
// received report, band and mode. No locator, no municipality.
ImportedLog readLokkari(const QStringList& lines);

// Rastas (".log"): a header of fixed lines (the contest name and type on line 2, the section on
// line 3, the date on line 4, whose year is the year of every QSO, the call on line 6, the
// locator on line 13), then after the line "[QSO Records]" one QSO per line in fixed columns. A
// file without that line gives the contest values and no rows. The call is the whole 15-character
// column, as the file has it; the 10-character call field cuts it when the row is stored.
ImportedLog readRastas(const QStringList& lines);

}  // namespace io
