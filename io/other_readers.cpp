#include "io/other_readers.h"

#include <array>
#include <cmath>

#include "platform/table/text_format.h"

namespace io {

namespace {

using detail::digitsValue;
using detail::twoDigitYear;
using detail::Unconvertible;

constexpr int kTessuRecord = 80;

// A line or record taken apart from the left.
class Columns {
  public:
    explicit Columns(QString text) : rest_(std::move(text)) {}

    const QString& rest() const { return rest_; }
    QString token() const {
        const auto blank = rest_.indexOf(QLatin1Char(' '));
        return blank < 0 ? rest_ : rest_.left(blank);
    }
    void cutToken() {
        const auto blank = rest_.indexOf(QLatin1Char(' '));
        rest_ = blank < 0 ? QString() : rest_.mid(blank + 1);
    }
    void skipColumn(qsizetype width) {
        for (qsizetype cuts = width - token().size(); cuts > 0; --cuts) cutToken();
    }
    QString next(qsizetype count) const { return rest_.left(count); }
    void remove(qsizetype count) { rest_ = rest_.mid(count); }
    void removeBlanks() {
        qsizetype blanks = 0;
        while (blanks < rest_.size() && rest_.at(blanks) == QLatin1Char(' ')) ++blanks;
        remove(blanks);
    }

  private:
    QString rest_;
};

struct GhzBand {
    double ghz{};
    double mhz{};
};

constexpr std::array<GhzBand, 6> kGhzBands = {{
    {1.3, 1296},
    {2.3, 2300},
    {3.4, 3400},
    {5.7, 5670},
    {10, 10000},
    {24, 24000},
}};

// The band of a Raiku or Lokkari row once its text is a number: a value written with a decimal
// point is a GHz band, and a value that is not whole must be one of those.
double bandOf(double value, bool decimalPoint, const QString& text) {
    const bool whole = value == std::floor(value);
    if (decimalPoint || !whole) {
        for (const GhzBand& band : kGhzBands) {
            if (std::abs(value - band.ghz) < 1e-9) return band.mhz;
        }
        if (!whole) throw Unconvertible{QStringLiteral("bandi '%1' ei ole kelvollinen").arg(text)};
    }
    return value;
}

bool hasDecimalSeparator(const QString& text) {
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','));
}

[[noreturn]] void stop(const char* unit, qsizetype number, const Unconvertible& e, ImportedLog& log,
                       FileSection section = FileSection::QsoLines) {
    throw ImportError(int(number),
                      QStringLiteral("%1 %2 %3").arg(QLatin1String(unit)).arg(number).arg(e.what),
                      std::move(log), section);
}

// Reads every line from the 1-based line first on as one QSO; an empty line stops the import as
// a line that does not convert.
template <typename ReadLine>
ImportedLog readEveryLine(const QStringList& lines, qsizetype first, ImportedLog log,
                          ReadLine readLine) {
    for (qsizetype number = first; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        if (line.isEmpty()) {
            throw ImportError(int(number), QStringLiteral("Rivi %1 on tyhjä").arg(number),
                              std::move(log));
        }
        try {
            log.qsos.push_back(readLine(line, int(number)));
        } catch (const Unconvertible& e) {
            stop("Rivin", number, e, log);
        }
    }
    return log;
}

ImportedQso readRaikuLine(const QString& line, int number) {
    ImportedQso qso;
    qso.line = number;
    Columns columns(line);
    qso.Pvm = detail::dateOf(digitsValue(line.mid(4, 2)), digitsValue(line.mid(2, 2)),
                             twoDigitYear(line.left(2)), line.left(6));
    columns.cutToken();
    qso.Utc = detail::timeOf(columns.next(4));
    columns.cutToken();
    qso.Kutsu = columns.token();
    columns.skipColumn(13);
    qso.Rsta = columns.token();
    columns.skipColumn(4);
    qso.Rsts = columns.token();
    columns.cutToken();
    columns.remove(1);
    columns.removeBlanks();
    const QString band = columns.token();
    const auto value = tbl::text::parseNumber(band);
    if (!value) throw Unconvertible{QStringLiteral("bandi '%1' ei ole kelvollinen").arg(band)};
    // A "." anywhere in the rest of the line marks a decimal-point band.
    qso.Band = bandOf(
        *value, columns.rest().contains(QLatin1Char('.')) || band.contains(QLatin1Char(',')), band);
    columns.cutToken();
    columns.cutToken();
    qso.Mode = columns.next(3);
    return qso;
}

ImportedQso readLokkariLine(const QString& line, int number) {
    ImportedQso qso;
    qso.line = number;
    Columns columns(line);
    qso.Pvm = detail::dateOf(digitsValue(line.left(2)), digitsValue(line.mid(2, 2)),
                             twoDigitYear(line.mid(4, 2)), line.left(6));
    columns.remove(6);
    qso.Utc = detail::timeOf(columns.next(4));
    columns.remove(4);
    qso.Kutsu = columns.token();
    columns.skipColumn(11);
    qso.Rsta = columns.next(3);
    columns.remove(3);
    qso.Rsts = columns.next(3);
    columns.remove(3);
    const QString band = columns.next(3);
    if (hasDecimalSeparator(band)) {
        const auto value = tbl::text::parseNumber(band);
        if (!value) throw Unconvertible{QStringLiteral("bandi '%1' ei ole kelvollinen").arg(band)};
        qso.Band = bandOf(*value, true, band);
    } else {
        qso.Band = detail::wholeNumber(band).value_or(0);
    }
    columns.remove(3);
    qso.Mode = columns.next(3);
    return qso;
}

ImportedQso readTessuRecord(const QString& record, int year, int number) {
    ImportedQso qso;
    qso.line = number;
    Columns columns(record);
    qso.Pvm =
        detail::dateOf(digitsValue(record.left(2)), digitsValue(record.mid(2, 2)), year,
                       QStringLiteral("%1.%2.%3").arg(record.left(2), record.mid(2, 2)).arg(year));
    columns.cutToken();
    columns.cutToken();
    qso.Utc = detail::timeOf(columns.next(4));
    columns.remove(4);
    qso.Kutsu = columns.token();
    columns.skipColumn(13);
    qso.Rsta = columns.token();
    columns.skipColumn(6);
    qso.Rsts = columns.next(3);
    columns.remove(3);
    const auto municipality = detail::wholeNumber(columns.next(3));
    if (municipality && *municipality != 0) qso.Ohc = *municipality;
    columns.remove(3);
    qso.Mode = columns.next(3);
    columns.remove(3);
    qso.Qra = columns.token();
    return qso;
}

ImportedQso readRastasLine(const QString& line, int year, int number) {
    ImportedQso qso;
    qso.line = number;
    qso.Pvm =
        detail::dateOf(digitsValue(line.left(2)), digitsValue(line.mid(2, 2)), year,
                       QStringLiteral("%1.%2.%3").arg(line.left(2), line.mid(2, 2)).arg(year));
    qso.Utc = detail::timeOf(line.mid(5, 4));
    qso.Kutsu = line.mid(10, 15);
    qso.Rsta = line.mid(24, 3);
    qso.Rsts = line.mid(30, 3);
    qso.Qra = line.mid(38, 6);
    qso.Ohc = detail::wholeNumber(line.mid(34, 3)).value_or(0);
    qso.Band = detail::wholeNumber(line.mid(45, 3)).value_or(0);
    qso.Mode = line.mid(50, 3);
    return qso;
}

}  // namespace

ImportedLog readRaiku(const QStringList& lines) {
    return readEveryLine(detail::fileLines(lines), 1, ImportedLog{}, readRaikuLine);
}

ImportedLog readLokkari(const QStringList& lines) {
    return readEveryLine(detail::fileLines(lines), 1, ImportedLog{}, readLokkariLine);
}

ImportedLog readTessu(const QString& fileText, int year) {
    QString text = fileText;
    const auto eof = text.indexOf(QChar(0x1A));
    if (eof >= 0) text.truncate(eof);

    qsizetype records = text.size() / kTessuRecord;
    const QString tail = text.mid(records * kTessuRecord);
    for (QChar c : tail) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++records;
            break;
        }
    }

    ImportedLog log;
    for (qsizetype number = 2; number <= records; ++number) {
        QString record = text.mid((number - 1) * kTessuRecord, kTessuRecord);
        while (record.endsWith(QLatin1Char('\n')) || record.endsWith(QLatin1Char('\r'))) {
            record.chop(1);
        }
        try {
            log.qsos.push_back(readTessuRecord(record, year, int(number)));
        } catch (const Unconvertible& e) {
            stop("Tietueen", number, e, log);
        }
    }
    return log;
}

int readTessuYear(const QString& text) {
    const auto year = detail::wholeNumber(text);
    if (!year) {
        throw tbl::ConversionError(
            QStringLiteral("Vuosiluku '%1' ei ole kelvollinen").arg(text.trimmed()));
    }
    return *year;
}

ImportedLog readRastas(const QStringList& fileLines) {
    const QStringList lines = detail::fileLines(fileLines);
    ImportedLog log;
    ImportedContest& contest = log.contest;

    const QString title = lines.value(1);
    contest.Kisanimi = title.mid(11, 20);
    if (title.contains(QLatin1String("UHF Torstai"))) {
        contest.Tyyppi = QStringLiteral("UHF-torstaitesti");
    } else if (title.contains(QLatin1String("UHF Testi"))) {
        contest.Tyyppi = QStringLiteral("UHF-testi");
    } else if (title.contains(QLatin1String("VHF Testi"))) {
        contest.Tyyppi = QStringLiteral("VHF-testi");
    }
    contest.Section = lines.value(2).mid(11, 15);
    const QString date = lines.value(3);
    const auto year = twoDigitYear(date.mid(19, 2));
    try {
        contest.Pvm = detail::dateOf(digitsValue(date.mid(11, 2)), digitsValue(date.mid(14, 2)),
                                     year, date.mid(11, 10));
    } catch (const Unconvertible& e) {
        stop("Rivin", 4, e, log, FileSection::Header);
    }
    contest.Call = lines.value(5).mid(11, 10);
    contest.Wwl = lines.value(12).mid(11, 6);

    qsizetype records = 13;
    while (records < lines.size() && lines[records] != QLatin1String("[QSO Records]")) ++records;
    if (records >= lines.size()) return log;

    return readEveryLine(lines, records + 2, std::move(log),
                         [year = *year](const QString& line, int number) {
                             return readRastasLine(line, year, number);
                         });
}

}  // namespace io
