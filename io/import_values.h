#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <optional>
#include <vector>

#include "platform/table/errors.h"

// What an imported log file is made of, as plain values for the open command to store. Members
// are named as the table fields they go into. An empty optional is a value that the format does
// not carry (or, where the format says so, leaves alone): the new record keeps the default that
// its record events gave it. A value that is there is set, also when it is the empty text. Text
// values are exactly the characters of the file, blanks of fixed columns included; the table
// field cuts them to its size when they are stored.
namespace io {

// One QSO line (Tessu: one record) of the file, for one new kisarivi.db row.
struct ImportedQso {
    int line{};  // 1-based line (Tessu: record) of the file that gave the row
    QDate Pvm{};
    QTime Utc{};
    QString Kutsu{};
    std::optional<QString> Mode{};
    QString Rsta{};
    QString Rsts{};
    std::optional<int> Ohc{};
    std::optional<QString> Qra{};
    // EDI: the QSO points of the file; none (an empty distance) for an empty points field or a
    // row without a locator.
    std::optional<double> Qrb{};
    std::optional<double> Band{};  // EDI: the band that "PBand=" names
    std::optional<QString> Uusi{};
    std::optional<QString> Tupla{};
};

// The new kisa.db record.
struct ImportedContest {
    std::optional<QString> Kisanimi{};
    std::optional<QString> Tyyppi{};
    std::optional<QString> Section{};
    std::optional<QDate> Pvm{};
    std::optional<QString> Call{};
    std::optional<QString> Wwl{};
};

// The new varustus.db record that an EDI import makes when equipment reading is on.
struct ImportedEquipment {
    std::optional<QString> Kutsu{};       // PCall=
    std::optional<QString> Lokaattori{};  // PWWLo=
    std::optional<QString> Osr1{};        // PAdr1=
    std::optional<QString> Osr2{};        // PAdr2=
    std::optional<QString> Kunta{};       // RCity=
    std::optional<QString> Tx{};          // STXEq=
    std::optional<QString> Txpw{};        // SPowe=
    std::optional<QString> Rx{};          // SRXEq=
    std::optional<QString> Ant{};         // SAnte=
    std::optional<int> Hagl{};            // SAntH=, before the ";"
    std::optional<int> Hasl{};            // SAntH=, after the ";"
};

// The values that an EDI import with equipment reading sets in the asema.db record.
struct ImportedStation {
    std::optional<QString> Operaattori{};  // RName=
    std::optional<QString> Oprc{};         // RCall=
    std::optional<QString> Lahiosoite{};   // RAdr1=
    std::optional<QString> Oosr2{};        // RAdr2=
    std::optional<QString> Pn{};           // RPoCo=
    std::optional<QString> Kotip{};        // RCity=
    std::optional<QString> Puh{};          // RPhon=
    std::optional<QString> Kbbs{};         // RHBBS=
};

struct ImportedLog {
    ImportedContest contest{};
    ImportedEquipment equipment{};
    ImportedStation station{};
    std::vector<ImportedQso> qsos{};     // in file order
    std::optional<int> announcedQsos{};  // EDI: the count of its "[QSORecords;N]" line
};

// The file is not a REG1TEST file: its first line is not exactly "[REG1TEST;1]". Nothing has
// been read; the open command shows the text and creates no contest.
class WrongFormat : public tbl::EngineError {
  public:
    WrongFormat() : tbl::EngineError(QStringLiteral("Väärä tiedostomuoto!")) {}
};

// The part of a log file that a reader was reading.
enum class FileSection {
    Header,    // the contest's values, before the QSO lines (the EDI header pass reads them all)
    QsoLines,  // the QSO lines
};

// A value of the file that does not convert, or a line without a column that it must hold: the
// import stops at that line; partial() holds everything read before it: the contest (and for EDI
// the equipment and station) values set so far and every complete row of the earlier lines, never a
// row of the failing line. The open command stores those and shows message(),
// unless the reader stopped in the header: then it stores nothing.
class ImportError : public tbl::ConversionError {
  public:
    ImportError(int line, const QString& message, ImportedLog partial,
                FileSection section = FileSection::QsoLines)
        : tbl::ConversionError(message),
          line_(line),
          section_(section),
          partial_(std::make_shared<const ImportedLog>(std::move(partial))) {}
    int line() const { return line_; }  // 1-based; Tessu: the record
    FileSection section() const { return section_; }
    const ImportedLog& partial() const { return *partial_; }

  private:
    int line_;
    FileSection section_;
    std::shared_ptr<const ImportedLog> partial_;
};

// Conversions that every reader of a log file shares.
namespace detail {

// Thrown by a field conversion with the text after "Rivin 12 " ("päivämäärä '991331' ei ole
// kelvollinen"); the reader adds the line and what has been read so far.
struct Unconvertible {
    QString what;
};

// A NUL ends the text of a field, as it ends a string in the programs that write these files:
// what follows it in the field is no part of the value.
inline QString beforeNul(const QString& text) {
    const auto nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// A two-digit year: 60 to 99 are 1960 to 1999, 00 to 59 are 2000 to 2059.
inline int widenYear(int twoDigits) {
    return twoDigits >= 60 ? 1900 + twoDigits : 2000 + twoDigits;
}

// The value of a run of digits and nothing else. The parts of a date are read so: a blank
// inside a date's fixed columns (a record read one column off) makes it no date.
inline std::optional<int> digitsOnly(const QString& digits) {
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The digits of a time part, blanks around them allowed.
inline std::optional<int> digitsValue(const QString& text) {
    return digitsOnly(text.trimmed());
}

// A whole number with an optional sign, blanks around it allowed.
inline std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// A two-digit year, widened.
inline std::optional<int> twoDigitYear(const QString& text) {
    const auto year = digitsOnly(text);
    if (!year) return std::nullopt;
    return widenYear(*year);
}

// shown is the text of the date as the message names it.
inline QDate dateOf(std::optional<int> day, std::optional<int> month, std::optional<int> year,
                    const QString& shown) {
    const QDate date = day && month && year ? QDate(*year, *month, *day) : QDate();
    if (!date.isValid()) {
        throw Unconvertible{QStringLiteral("päivämäärä '%1' ei ole kelvollinen").arg(shown)};
    }
    return date;
}

// Hours in the first two characters, minutes in the next two.
inline QTime timeOf(const QString& hhmm) {
    const auto h = digitsValue(hhmm.left(2));
    const auto m = digitsValue(hhmm.mid(2, 2));
    const QTime time = h && m && hhmm.size() >= 4 ? QTime(*h, *m) : QTime();
    if (!time.isValid()) {
        throw Unconvertible{QStringLiteral("kellonaika '%1' ei ole kelvollinen").arg(hhmm)};
    }
    return time;
}

// The lines as the file ends them: a CR left at the end of a line is part of its line end, and
// a Ctrl-Z (the end-of-file mark of DOS-era programs) ends the file.
inline QStringList fileLines(const QStringList& lines) {
    QStringList result;
    result.reserve(lines.size());
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const auto eof = line.indexOf(QChar(0x1A));
        if (eof >= 0) {
            if (eof > 0) result.append(line.left(eof));
            break;
        }
        result.append(line);
    }
    return result;
}

}  // namespace detail
}  // namespace io
