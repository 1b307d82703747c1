/*
 * Turns the text of four fixed-layout log formats into ImportedLog values. Each log reader hands
 * its lines and a function for one QSO to readEveryLine, which owns the loop, the line numbers and
 * the errors. Raiku, Lokkari and Tessu lines are consumed from the left through Columns, so the
 * order of the cuts decides which characters a field gets; Rastas lines are read by absolute
 * position. A line function throws Unconvertible or Truncated without knowing what was read
 * before, and stop() turns that into an ImportError that carries the earlier rows.
 */
#include "io/other_readers.h"

#include <cmath>

#include "db/contest_type.h"
#include "io/band_forms.h"
#include "platform/table/text_format.h"

namespace io {

namespace {

using detail::digitsOnly;
using detail::twoDigitYear;
using detail::Unconvertible;

constexpr int kTessuRecord = 80;

// Thrown when a line ends before a column that it must hold, named by column.
struct Truncated {
    const char* column;
};

// How the messages name a line: a line, or a Tessu record of 80 characters.
struct Unit {
    const char* nominative;
    const char* genitive;
};
constexpr Unit kLine{"Rivi", "Rivin"};
constexpr Unit kRecord{"Tietue", "Tietueen"};

// A line or record taken apart from the left.
class Columns {
  public:
    // The calls consume the text: next() and token() only look, while cutToken(), skipColumn() and
    // remove() move on. Going past the end leaves an empty rest and raises nothing, so only
    // require() notices a short line.
    explicit Columns(QString text) : rest_(std::move(text)) {}

    const QString& rest() const { return rest_; }
    // Empty when the rest begins with a blank; leading blanks are not skipped.
    QString token() const {
        const auto blank = rest_.indexOf(QLatin1Char(' '));
        return blank < 0 ? rest_ : rest_.left(blank);
    }
    // Takes one blank at most, so on a run of blanks each call removes a single character.
    // skipColumn() counts on this.
    void cutToken() {
        const auto blank = rest_.indexOf(QLatin1Char(' '));
        rest_ = blank < 0 ? QString() : rest_.mid(blank + 1);
    }
    // The number of cuts is fixed before the first one. With "OH2AB" in a column of 13 there are 8
    // cuts: the first takes the call and one blank, the other 7 take a blank each, 13 characters
    // in total. This holds only while the padding is blanks, since another token inside the column
    // would be cut whole. A token as long as the column or longer gives no cuts.
    void skipColumn(qsizetype width) {
        for (qsizetype cuts = width - token().size(); cuts > 0; --cuts) cutToken();
    }
    QString next(qsizetype count) const { return rest_.left(count); }
    // The rest must hold at least count characters, the first of them the named column's.
    void require(qsizetype count, const char* column) const {
        if (rest_.size() < count) throw Truncated{column};
    }
    void remove(qsizetype count) { rest_ = rest_.mid(count); }
    void removeBlanks() {
        qsizetype blanks = 0;
        while (blanks < rest_.size() && rest_.at(blanks) == QLatin1Char(' ')) ++blanks;
        remove(blanks);
    }

  private:
    QString rest_;
};

// The band of a Raiku or Lokkari row once its text is a number: a value written with a decimal
// point is a GHz band, and a value that is not whole must be one of those.
double bandOf(double value, bool decimalPoint, const QString& text) {
    // "1.3" is looked up as GHz and becomes 1296. "10.0" is whole but has a point, so it is tried
    // as GHz first, while a plain "10" goes straight to the MHz lookup. A whole value that is no
    // GHz band falls through to MHz as well.
    const bool whole = value == std::floor(value);
    if (decimalPoint || !whole) {
        if (const auto band = bandOfGHz(value)) return *band;
        if (!whole) throw Unconvertible{QStringLiteral("bandi '%1' ei ole kelvollinen").arg(text)};
    }
    return bandOfMHz(value);
}

bool hasDecimalSeparator(const QString& text) {
    return text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(','));
}

// The log is moved into the exception, so the caller must not use it afterwards. The text from the
// file is filled in last, so that a "%1" inside it is not taken for a placeholder.
[[noreturn]] void stop(const Unit& unit, qsizetype number, const Unconvertible& e, ImportedLog& log,
                       FileSection section = FileSection::QsoLines) {
    throw ImportError(
        int(number),
        QStringLiteral("%1 %2 %3").arg(QLatin1String(unit.genitive)).arg(number).arg(e.what),
        std::move(log), section);
}

[[noreturn]] void stop(const Unit& unit, qsizetype number, const Truncated& e, ImportedLog& log) {
    throw ImportError(int(number),
                      QStringLiteral("%1 %2 on liian lyhyt: siitä puuttuu %3")
                          .arg(QLatin1String(unit.nominative))
                          .arg(number)
                          .arg(QString::fromUtf8(e.column)),
                      std::move(log));
}

// Runs on the finished row, because the columns are counted with any NUL included; cutting the
// line earlier would shift them. Optionals without a value stay without one.
void endTextsAtNul(ImportedQso& qso) {
    for (QString* text : {&qso.Kutsu, &qso.Rsta, &qso.Rsts}) *text = detail::beforeNul(*text);
    for (std::optional<QString>* text : {&qso.Mode, &qso.Qra, &qso.Uusi, &qso.Tupla}) {
        if (*text) **text = detail::beforeNul(**text);
    }
}

// Reads every line from the 1-based line first on as one QSO. Empty lines after the last QSO
// line end the file (DOS editors leave them); an empty line before it stops the import as a line
// that does not convert.
template <typename ReadLine>
ImportedLog readEveryLine(const QStringList& lines, qsizetype first, ImportedLog log,
                          const Unit& unit, ReadLine readLine) {
    // Never goes back past first, so a file with nothing but its header gives no rows and no
    // error.
    qsizetype last = lines.size();
    while (last >= first && lines[last - 1].trimmed().isEmpty()) --last;
    for (qsizetype number = first; number <= last; ++number) {
        const QString& line = lines[number - 1];
        // Only a line without characters is caught here. One of blanks between QSOs reaches
        // readLine and fails there on its date.
        if (line.isEmpty()) {
            throw ImportError(
                int(number),
                QStringLiteral("%1 %2 on tyhjä").arg(QLatin1String(unit.nominative)).arg(number),
                std::move(log));
        }
        try {
            // The row is added only once it is complete, so a throw halfway leaves the log with
            // the earlier rows alone.
            ImportedQso qso = readLine(line, int(number));
            endTextsAtNul(qso);
            log.qsos.push_back(std::move(qso));
        } catch (const Unconvertible& e) {
            stop(unit, number, e, log);
        } catch (const Truncated& e) {
            stop(unit, number, e, log);
        }
    }
    return log;
}

ImportedQso readRaikuLine(const QString& line, int number) {
    ImportedQso qso;
    qso.line = number;
    Columns columns(line);
    // YYMMDD: "990504" is 4 May 1999.
    qso.Pvm = detail::dateOf(digitsOnly(line.mid(4, 2)), digitsOnly(line.mid(2, 2)),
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
    // One character is dropped whatever it is, then any blanks, so the band may start at a varying
    // distance from the report.
    columns.remove(1);
    columns.removeBlanks();
    const QString band = columns.token();
    const auto value = tbl::text::parseNumber(band);
    if (!value) throw Unconvertible{QStringLiteral("bandi '%1' ei ole kelvollinen").arg(band)};
    // A "." anywhere in the rest of the line marks a decimal-point band.
    qso.Band = bandOf(
        *value, columns.rest().contains(QLatin1Char('.')) || band.contains(QLatin1Char(',')), band);
    // In "144  SSB" the first cut takes the band and one blank, the second the other blank, which
    // leaves the mode in front.
    columns.cutToken();
    columns.cutToken();
    qso.Mode = columns.next(3);
    return qso;
}

ImportedQso readLokkariLine(const QString& line, int number) {
    ImportedQso qso;
    qso.line = number;
    Columns columns(line);
    qso.Pvm = detail::dateOf(digitsOnly(line.left(2)), digitsOnly(line.mid(2, 2)),
                             twoDigitYear(line.mid(4, 2)), line.left(6));
    columns.remove(6);
    qso.Utc = detail::timeOf(columns.next(4));
    columns.remove(4);
    qso.Kutsu = columns.token();
    columns.skipColumn(11);
    // Checked before each report and the band, so the message names the first column that the line
    // does not hold in full. The mode has no such check and may be short or empty.
    columns.require(3, "lähetetty raportti");
    qso.Rsta = columns.next(3);
    columns.remove(3);
    columns.require(3, "vastaanotettu raportti");
    qso.Rsts = columns.next(3);
    columns.remove(3);
    columns.require(3, "bandi");
    const QString band = columns.next(3);
    if (hasDecimalSeparator(band)) {
        const auto value = tbl::text::parseNumber(band);
        if (!value) throw Unconvertible{QStringLiteral("bandi '%1' ei ole kelvollinen").arg(band)};
        qso.Band = bandOf(*value, true, band);
    } else {
        // Blank or unreadable text without a decimal separator counts as 0 here, whereas
        // unreadable text with one stops the import.
        qso.Band = bandOfMHz(detail::wholeNumber(band).value_or(0));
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
        detail::dateOf(digitsOnly(record.left(2)), digitsOnly(record.mid(2, 2)), year,
                       QStringLiteral("%1.%2.%3").arg(record.left(2), record.mid(2, 2)).arg(year));
    // Drops the date and what follows it up to the second blank; the time must start right there.
    columns.cutToken();
    columns.cutToken();
    qso.Utc = detail::timeOf(columns.next(4));
    columns.remove(4);
    qso.Kutsu = columns.token();
    columns.skipColumn(13);
    columns.require(1, "lähetetty raportti");
    qso.Rsta = columns.token();
    columns.skipColumn(6);
    columns.require(3, "vastaanotettu raportti");
    qso.Rsts = columns.next(3);
    columns.remove(3);
    const auto municipality = detail::wholeNumber(columns.next(3));
    // Zero, blank or unreadable leaves Ohc unset, so the new record keeps its default.
    if (municipality && *municipality != 0) qso.Ohc = *municipality;
    columns.remove(3);
    qso.Mode = columns.next(3);
    columns.remove(3);
    // The municipality and mode before this are taken unchecked, so a record that ends within them
    // is reported here as lacking its locator.
    columns.require(1, "lokaattori");
    qso.Qra = columns.token();
    return qso;
}

// Where the columns of a Rastas QSO line end: a line must reach them all; only the mode after
// them may be cut short.
struct RastasColumnEnd {
    qsizetype position;
    const char* column;
};
// Must stay in ascending order, as the first end not reached names the missing column: a line of
// 40 characters passes 27 and 33 and lacks its locator. Each end is the start plus the width read
// below, such as 38 + 6 = 44.
constexpr RastasColumnEnd kRastasColumnEnds[] = {
    {27, "lähetetty raportti"}, {33, "vastaanotettu raportti"}, {44, "lokaattori"}, {48, "bandi"}};

ImportedQso readRastasLine(const QString& line, int year, int number) {
    ImportedQso qso;
    qso.line = number;
    qso.Pvm =
        detail::dateOf(digitsOnly(line.left(2)), digitsOnly(line.mid(2, 2)), year,
                       QStringLiteral("%1.%2.%3").arg(line.left(2), line.mid(2, 2)).arg(year));
    qso.Utc = detail::timeOf(line.mid(5, 4));
    for (const RastasColumnEnd& end : kRastasColumnEnds) {
        if (line.size() < end.position) throw Truncated{end.column};
    }
    qso.Kutsu = line.mid(10, 15);
    qso.Rsta = line.mid(24, 3);
    qso.Rsts = line.mid(30, 3);
    qso.Qra = line.mid(38, 6);
    // Unlike in a Tessu record, the value is set even when the column is blank, then as 0.
    qso.Ohc = detail::wholeNumber(line.mid(34, 3)).value_or(0);
    qso.Band = bandOfMHz(detail::wholeNumber(line.mid(45, 3)).value_or(0));
    qso.Mode = line.mid(50, 3);
    return qso;
}

}  // namespace

ImportedLog readRaiku(const QStringList& lines) {
    return readEveryLine(detail::fileLines(lines), 1, ImportedLog{}, kLine, readRaikuLine);
}

ImportedLog readLokkari(const QStringList& lines) {
    return readEveryLine(detail::fileLines(lines), 1, ImportedLog{}, kLine, readLokkariLine);
}

ImportedLog readTessu(const QString& fileText, int year) {
    const auto reader = [year](const QString& record, int number) {
        return readTessuRecord(record, year, number);
    };
    // Records of a file with line ends are its lines: with LF ends 80-character runs would
    // begin one place later on every line.
    if (fileText.contains(QLatin1Char('\n'))) {
        return readEveryLine(detail::fileLines(fileText.split(QLatin1Char('\n'))), 2, ImportedLog{},
                             kLine, reader);
    }
    QString text = fileText;
    const auto eof = text.indexOf(QChar(0x1A));
    // Cut before slicing, so that nothing after the mark becomes a record.
    if (eof >= 0) text.truncate(eof);
    QStringList records;
    for (qsizetype at = 0; at < text.size(); at += kTessuRecord) {
        QString record = text.mid(at, kTessuRecord);
        while (record.endsWith(QLatin1Char('\r'))) record.chop(1);
        records.append(record);
    }
    return readEveryLine(records, 2, ImportedLog{}, kRecord, reader);
}

// The number is taken as typed, without widening a two-digit year. No line is involved, so the
// error is a plain ConversionError.
int readTessuYear(const QString& text) {
    const auto year = detail::wholeNumber(text);
    if (!year) {
        throw tbl::ConversionError(
            QStringLiteral("Vuosiluku '%1' ei ole kelvollinen").arg(text.trimmed()));
    }
    return *year;
}

namespace {

// The contest type named in the Rastas title line, by the first of these words that it holds;
// none when it holds none of them.
std::optional<QString> rastasType(const QString& title) {
    static constexpr std::pair<const char*, KnownContestType> kTitleWords[] = {
        {"UHF Torstai", KnownContestType::UhfTorstaitesti},
        {"UHF Testi", KnownContestType::UhfTesti},
        {"VHF Testi", KnownContestType::VhfTesti},
    };
    // The order of the table decides, not the place in the title, and case matters.
    for (const auto& [words, type] : kTitleWords) {
        if (title.contains(QLatin1String(words))) return QString(contestType(type).text);
    }
    return std::nullopt;
}

}  // namespace

ImportedLog readRastas(const QStringList& fileLines) {
    const QStringList lines = detail::fileLines(fileLines);
    ImportedLog log;
    ImportedContest& contest = log.contest;

    const QString title = lines.value(1);
    contest.Kisanimi = detail::beforeNul(title.mid(11, 20));
    contest.Tyyppi = rastasType(title);
    contest.Section = detail::beforeNul(lines.value(2).mid(11, 15));
    const QString date = lines.value(3);
    // Only the last two digits of the year are read: "04.05.1999" gives 99, widened to 1999.
    const auto year = twoDigitYear(date.mid(19, 2));
    try {
        contest.Pvm = detail::dateOf(digitsOnly(date.mid(11, 2)), digitsOnly(date.mid(14, 2)), year,
                                     date.mid(11, 10));
    } catch (const Unconvertible& e) {
        // Marked as Header so that the open command stores nothing, although the name, type and
        // section are already set.
        stop(kLine, 4, e, log, FileSection::Header);
    }
    contest.Call = detail::beforeNul(lines.value(5).mid(11, 10));
    contest.Wwl = detail::beforeNul(lines.value(12).mid(11, 6));

    // The search starts after the locator line and wants the exact text, without trailing blanks.
    qsizetype records = 13;
    while (records < lines.size() && lines[records] != QLatin1String("[QSO Records]")) ++records;
    if (records >= lines.size()) return log;

    return readEveryLine(lines, records + 2, std::move(log), kLine,
                         [year = *year](const QString& line, int number) {
                             return readRastasLine(line, year, number);
                         });
}

}  // namespace io
