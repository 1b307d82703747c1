// The QSO lines of an EDI file as a robot checks them: the form of each field, then the points,
// the duplicate mark and the new-square mark of each line against the lines before it.

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <limits>

#include "db/scoring.h"
#include "geo/locator.h"
#include "io/edi_check_parts.h"
#include "io/import_values.h"

namespace io::edi_check {

namespace {

// The fifteen fields of a QSO line, by their place.
enum Field : unsigned char {
    Date,
    Time,
    Call,
    Mode,
    SentReport,
    SentNumber,
    ReceivedReport,
    ReceivedNumber,
    Exchange,
    Locator,
    Points,
    NewExchange,
    NewSquare,
    NewDxcc,
    Duplicate,
    kFieldCount
};

const std::array<const char*, kFieldCount> kFieldNames = {"päivämäärä",
                                                          "aika",
                                                          "kutsu",
                                                          "lähetystapa",
                                                          "lähetetty raportti",
                                                          "lähetetty numero",
                                                          "vastaanotettu raportti",
                                                          "vastaanotettu numero",
                                                          "vastaanotettu tunnus",
                                                          "lokaattori",
                                                          "pisteet",
                                                          "uusi tunnus",
                                                          "uusi ruutu",
                                                          "uusi DXCC",
                                                          "tupla"};

QString nameOf(Field field) {
    return QString::fromUtf8(kFieldNames[field]);
}

bool allDigits(const QString& text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

bool digits(const QString& text, qsizetype fewest, qsizetype most) {
    return text.size() >= fewest && text.size() <= most && allDigits(text);
}

// One QSO line being checked: its fields, and the findings that name it.
class Line {
  public:
    Line(const QsoLine& line, int qso, Findings& findings)
        : number_(line.number),
          qso_(qso),
          findings_(findings),
          fields_(line.text.split(QLatin1Char(';'))) {}

    // 15 fields, or 16 of which the last is empty (a ";" that some programs end the line with).
    bool hasItsFields() {
        const qsizetype count = fields_.size();
        if (count == kFieldCount || (count == kFieldCount + 1 && fields_.last().isEmpty())) {
            return true;
        }
        findings_.virhe(number_, QStringLiteral("kentät"),
                        QStringLiteral("QSO-rivillä on %1 kenttää, pitää olla 15").arg(count),
                        qso_);
        return false;
    }

    const QString& operator[](Field field) const { return fields_[field]; }
    int number() const { return number_; }

    void virhe(Field field, const QString& message) {
        findings_.virhe(number_, nameOf(field), message, qso_);
    }
    void varoitus(Field field, const QString& message) {
        findings_.varoitus(number_, nameOf(field), message, qso_);
    }
    // "QSO-rivin lähetetty raportti '5' ei ole ..." for a field in a wrong form.
    void wrongForm(Field field, const QString& what) {
        virhe(
            field,
            QStringLiteral("QSO-rivin %1 %2 %3").arg(nameOf(field), quoted(fields_[field]), what));
    }
    void missing(Field field, const QString& why = {}) {
        varoitus(field, QStringLiteral("QSO-riviltä puuttuu %1%2").arg(nameOf(field), why));
    }

  private:
    int number_;
    int qso_;
    Findings& findings_;
    QStringList fields_;
};

// The two-digit year of a QSO line in the century of the contest's start (or, without one, as
// every reader widens it).
int widenedYear(int twoDigits, const QDate& start) {
    if (!start.isValid()) return detail::widenYear(twoDigits);
    int year = start.year() / 100 * 100 + twoDigits;
    if (year > start.year() + 50) year -= 100;
    if (year < start.year() - 50) year += 100;
    return year;
}

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyyMMdd"));
}

void checkDate(Line& line, const LineRules& rules) {
    const QString& text = line[Date];
    const QDate date = digits(text, 6, 6) ? QDate(widenedYear(text.left(2).toInt(), rules.start),
                                                  text.mid(2, 2).toInt(), text.mid(4, 2).toInt())
                                          : QDate();
    if (!date.isValid()) {
        line.wrongForm(Date, QStringLiteral("ei ole kelvollinen päivämäärä VVKKPP"));
        return;
    }
    if (rules.start.isValid() && (date < rules.start || date > rules.end)) {
        line.varoitus(Date, QStringLiteral("QSO:n päivämäärä %1 ei ole kilpailun ajalla %2–%3 "
                                           "(TDate), joten robotti ei laske sitä")
                                .arg(text, dateText(rules.start), dateText(rules.end)));
    }
}

void checkTime(Line& line) {
    const QString& text = line[Time];
    if (!digits(text, 4, 4) || text.left(2).toInt() > 23 || text.mid(2).toInt() > 59) {
        line.wrongForm(Time, QStringLiteral("ei ole kelvollinen kellonaika TTMM"));
    }
}

void checkCall(Line& line) {
    if (line[Call].isEmpty()) {
        line.virhe(Call, QStringLiteral("QSO-riviltä puuttuu kutsu"));
    } else if (!isCallSign(line[Call])) {
        line.wrongForm(Call, QStringLiteral("ei ole kelvollisen kutsun muotoinen"));
    }
}

void checkMode(Line& line) {
    if (!line[Mode].isEmpty() && !digits(line[Mode], 1, 1)) {
        line.wrongForm(Mode, QStringLiteral("ei ole lähetystavan koodi 0–9"));
    }
}

// RS or RST: readability 1 to 5, strength 1 to 9, and the tone 1 to 9 or the "A" of aurora.
void checkReport(Line& line, Field field) {
    static const QRegularExpression report(QStringLiteral("^[1-5][1-9][1-9A]?$"));
    if (line[field].isEmpty()) {
        line.missing(field);
    } else if (!report.match(line[field]).hasMatch()) {
        line.wrongForm(field, QStringLiteral("ei ole 2–3-numeroinen raportti (RS tai RST)"));
    }
}

// A serial number, where the contest sends them: three or four digits with leading zeros.
void checkSerial(Line& line, Field field, bool sent) {
    if (line[field].isEmpty()) {
        if (sent) line.missing(field, QStringLiteral(", vaikka muilla riveillä numerot ovat"));
    } else if (!digits(line[field], 3, 4)) {
        line.wrongForm(field, QStringLiteral("ei ole 3–4-numeroinen QSO-numero"));
    }
}

// The locator in upper case when it is a six-character one; empty otherwise.
QString checkLocator(Line& line) {
    const QString locator = line[Locator].toUpper();
    if (locator.isEmpty()) {
        line.missing(Locator, QStringLiteral(", joten robotti ei laske QSO:ta"));
        return {};
    }
    if (locator.size() != 6 || !geo::isCompleteLocator(locator)) {
        line.wrongForm(Locator, QStringLiteral("ei ole kelvollinen"));
        return {};
    }
    return locator;
}

std::optional<qint64> checkPoints(Line& line) {
    if (!digits(line[Points], 1, 6)) {
        line.wrongForm(Points, QStringLiteral("eivät ole 1–6-numeroinen kokonaisluku"));
        return std::nullopt;
    }
    return line[Points].toLongLong();
}

// An empty field or the one letter that marks it.
bool checkMark(Line& line, Field field, QLatin1Char mark) {
    const QString& text = line[field];
    if (!text.isEmpty() && text != QString(mark)) {
        line.wrongForm(field, QStringLiteral("ei ole %1 eikä tyhjä").arg(mark));
    }
    return text == QString(mark);
}

// What the lines before the current one have shown.
struct Earlier {
    QHash<QString, int> callLine;    // upper-case call: the first line with it
    QHash<QString, int> squareLine;  // square: the first line that is no duplicate with it
    QSet<QString> exchanges;
};

// Why the points should be what the rule gives.
QString pointsReason(const LineRules& rules, bool duplicate, const QString& locator, int distance,
                     qint64 expected) {
    if (duplicate) return QStringLiteral("tupla-QSO:sta lasketaan %1").arg(expected);
    if (locator.isEmpty()) {
        return QStringLiteral("QSO:sta ilman lokaattoria lasketaan %1").arg(expected);
    }
    return QStringLiteral("%1 km:n etäisyydestä %2–%3 lasketaan %4")
        .arg(distance)
        .arg(rules.ownLocator, locator)
        .arg(expected);
}

// The points against those that the program gives the line: the distance from the own locator
// by the program's locator arithmetic, scored by the rule of the contest type of the band.
void checkPointsByRule(Line& line, const LineRules& rules, qint64 points, bool duplicate,
                       const QString& locator) {
    // Without the own locator, or with a locator in a wrong form, there is no distance to tell.
    if (!rules.type || rules.ownLocator.isEmpty()) return;
    if (locator.isEmpty() && !line[Locator].isEmpty()) return;
    const auto between =
        locator.isEmpty() ? std::nullopt : geo::distanceBearing(rules.ownLocator, locator);
    const int distance = between ? between->distanceKm : 0;
    const scoring::QsoScore score{.duplicate = duplicate,
                                  .hasQrb = between.has_value(),
                                  .qrb = double(distance),
                                  .band = rules.band};
    const qint64 expected = geo::roundHalfEven(scoring::qsoPoints(score, *rules.type));
    if (expected == points) return;
    line.varoitus(Points, QStringLiteral("QSO-rivin pisteet ovat %1, mutta %2")
                              .arg(points)
                              .arg(pointsReason(rules, duplicate, locator, distance, expected)));
}

void checkDuplicateMark(Line& line, bool marked, std::optional<int> earlierLine) {
    const QString call = line[Call];
    if (earlierLine && !marked) {
        line.varoitus(Duplicate, QStringLiteral("%1 on jo rivillä %2, mutta riviltä puuttuu "
                                                "tuplamerkintä D")
                                     .arg(call)
                                     .arg(*earlierLine));
    } else if (!earlierLine && marked) {
        line.varoitus(Duplicate, QStringLiteral("Rivi on merkitty tuplaksi (D), mutta %1 ei ole "
                                                "aiemmilla riveillä")
                                     .arg(call));
    }
}

void checkSquareMark(Line& line, bool marked, bool opens, const QString& square,
                     std::optional<int> earlierLine) {
    if (opens && !marked) {
        line.varoitus(NewSquare, QStringLiteral("Ruutu %1 on lokissa ensimmäistä kertaa, mutta "
                                                "riviltä puuttuu uuden ruudun merkintä N")
                                     .arg(square));
    } else if (!opens && marked) {
        const QString why =
            earlierLine ? QStringLiteral("ruutu %1 on jo rivillä %2").arg(square).arg(*earlierLine)
                        : QStringLiteral("riviltä ei avaudu uutta ruutua");
        line.varoitus(NewSquare,
                      QStringLiteral("Rivi on merkitty uudeksi ruuduksi (N), mutta %1").arg(why));
    }
}

// A received exchange that counts: not empty and not all zeros (no municipality).
bool countsAsExchange(const QString& exchange) {
    if (exchange.isEmpty()) return false;
    return !(allDigits(exchange) && exchange.toLongLong() == 0);
}

// Whether any line fills the field: then the contest sends it on every line.
bool anyLineFills(const std::vector<Line>& lines, Field field) {
    for (const Line& line : lines) {
        if (!line[field].isEmpty()) return true;
    }
    return false;
}

// The lines with the right number of fields; each other one is a finding.
std::vector<Line> linesWithTheirFields(const std::vector<QsoLine>& lines, Findings& findings) {
    std::vector<Line> parsed;
    parsed.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        Line line(lines[i], int(i), findings);
        if (line.hasItsFields()) parsed.push_back(std::move(line));
    }
    return parsed;
}

// The form of every field of the line.
struct FieldValues {
    QString locator;  // upper case; empty when missing or in a wrong form
    std::optional<qint64> points;
    bool newSquare = false;
    bool duplicate = false;
};

FieldValues checkFields(Line& line, const LineRules& rules, bool sentNumbers,
                        bool receivedNumbers) {
    checkDate(line, rules);
    checkTime(line);
    checkCall(line);
    checkMode(line);
    checkReport(line, SentReport);
    checkSerial(line, SentNumber, sentNumbers);
    checkReport(line, ReceivedReport);
    checkSerial(line, ReceivedNumber, receivedNumbers);
    FieldValues values;
    values.locator = checkLocator(line);
    values.points = checkPoints(line);
    values.newSquare = checkMark(line, NewSquare, QLatin1Char('N'));
    values.duplicate = checkMark(line, Duplicate, QLatin1Char('D'));
    return values;
}

std::optional<int> lineOf(const QHash<QString, int>& lines, const QString& key) {
    const auto found = lines.constFind(key);
    if (found == lines.constEnd()) return std::nullopt;
    return *found;
}

// A log that marks no square at all: one finding at the first line that opens one.
void tellUnmarkedSquares(std::vector<Line>& lines, const Earlier& earlier) {
    if (earlier.squareLine.isEmpty()) return;
    int first = std::numeric_limits<int>::max();
    for (const int number : earlier.squareLine) first = std::min(first, number);
    for (Line& line : lines) {
        if (line.number() != first) continue;
        line.varoitus(NewSquare,
                      QStringLiteral("Yhdelläkään QSO-rivillä ei ole uuden ruudun merkintää N, "
                                     "vaikka ruutuja on %1; ensimmäinen uusi ruutu on tällä "
                                     "rivillä")
                          .arg(earlier.squareLine.size()));
    }
}

}  // namespace

LineSums checkQsoLines(const std::vector<QsoLine>& lines, const LineRules& rules,
                       Findings& findings) {
    std::vector<Line> parsed = linesWithTheirFields(lines, findings);
    LineSums sums;
    sums.lines = int(lines.size());
    if (parsed.size() == lines.size()) sums.points = 0;
    const bool sentNumbers = anyLineFills(parsed, SentNumber);
    const bool receivedNumbers = anyLineFills(parsed, ReceivedNumber);
    const bool marksSquares = anyLineFills(parsed, NewSquare);

    Earlier earlier;
    for (Line& line : parsed) {
        const FieldValues values = checkFields(line, rules, sentNumbers, receivedNumbers);

        // A call worked on an earlier line makes a duplicate, whatever the line's mark says.
        const QString call = line[Call].toUpper();
        const std::optional<int> callLine = lineOf(earlier.callLine, call);
        const bool duplicate = callLine.has_value();
        if (!call.isEmpty() && !duplicate) earlier.callLine.insert(call, line.number());

        const QString square = values.locator.left(4);
        const std::optional<int> squareLine = lineOf(earlier.squareLine, square);
        const bool opens = !duplicate && !square.isEmpty() && !squareLine;
        if (opens) earlier.squareLine.insert(square, line.number());
        if (!duplicate && countsAsExchange(line[Exchange])) {
            earlier.exchanges.insert(line[Exchange]);
        }

        if (values.duplicate) ++sums.markedDuplicates;
        if (!values.points) sums.points.reset();
        if (values.points && sums.points) *sums.points += *values.points;
        if (values.points)
            checkPointsByRule(line, rules, *values.points, duplicate, values.locator);
        if (!call.isEmpty()) checkDuplicateMark(line, values.duplicate, callLine);
        if (marksSquares) checkSquareMark(line, values.newSquare, opens, square, squareLine);
    }
    if (!marksSquares) tellUnmarkedSquares(parsed, earlier);
    sums.squares = int(earlier.squareLine.size());
    sums.exchanges = int(earlier.exchanges.size());
    return sums;
}

bool isCallSign(const QString& text) {
    static const QRegularExpression base(
        QStringLiteral("^(?:[A-Z][A-Z0-9]?[A-Z]?|[0-9][A-Z][A-Z]?)[0-9]+[A-Z0-9]{0,4}[A-Z]$"));
    static const QRegularExpression part(QStringLiteral("^[A-Z0-9]{1,6}$"));
    if (text.size() < 3 || text.size() > 14) return false;
    const QStringList parts = text.toUpper().split(QLatin1Char('/'));
    if (parts.size() > 3) return false;
    bool hasBase = false;
    for (const QString& p : parts) {
        const bool isBase = base.match(p).hasMatch();
        if (!isBase && !part.match(p).hasMatch()) return false;
        hasBase = hasBase || isBase;
    }
    return hasBase;
}

std::optional<std::vector<qint64>> wholeNumbers(const QString& text, int count) {
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() != count) return std::nullopt;
    std::vector<qint64> numbers;
    for (const QString& p : parts) {
        if (!digits(p, 1, 12)) return std::nullopt;
        numbers.push_back(p.toLongLong());
    }
    return numbers;
}

}  // namespace io::edi_check
