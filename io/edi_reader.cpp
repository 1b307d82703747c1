#include "io/edi_reader.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

#include "platform/table/text_format.h"

namespace io {

namespace {

using detail::Unconvertible;

// The band table of "PBand=": the three characters after the "=" name the band, and the band
// gives the contest type. Beyond those three characters we also take a value that names a
// frequency inside one of the bands ("145 MHz", "1296", "1.3 GHz"), or the band's name alone
// ("50", "10", "1.3"), as that band.
struct Band {
    const char* chars{};
    const char* type{};
    double lowMHz{};
    double highMHz{};
};

constexpr std::array<Band, 10> kBands = {{
    {"50 ", "50 MHz testi", 50, 54},
    {"144", "VHF-testi", 144, 146},
    {"432", "UHF-testi", 430, 440},
    {"1,3", "1,3 GHz-testi", 1240, 1300},
    {"2,3", "Mikroaaltotesti", 2300, 2450},
    {"3,4", "Mikroaaltotesti", 3300, 3500},
    {"5,7", "Mikroaaltotesti", 5650, 5850},
    {"10 ", "Mikroaaltotesti", 10000, 10500},
    {"24 ", "Mikroaaltotesti", 24000, 24250},
    {"47 ", "Mikroaaltotesti", 47000, 47200},
}};

double bandNameValue(const Band& band) {
    return QString::fromLatin1(band.chars)
        .trimmed()
        .replace(QLatin1Char(','), QLatin1Char('.'))
        .toDouble();
}

std::optional<QString> contestTypeOfBand(const QString& value) {
    QString three = value.left(3);
    three.replace(QLatin1Char('.'), QLatin1Char(','));
    for (const Band& band : kBands) {
        if (three == QLatin1String(band.chars)) return QString::fromUtf8(band.type);
    }

    static const QRegularExpression frequency(
        QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(MHz|GHz|M|G)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = frequency.match(value);
    if (!match.hasMatch()) return std::nullopt;
    const double number = tbl::text::parseNumber(match.captured(1)).value_or(-1);
    const QString unit = match.captured(2).toUpper();
    if (unit.isEmpty()) {
        for (const Band& band : kBands) {
            if (std::abs(number - bandNameValue(band)) < 1e-9) return QString::fromUtf8(band.type);
        }
    }
    const double mhz = unit.startsWith(QLatin1Char('G')) ? number * 1000 : number;
    for (const Band& band : kBands) {
        if (mhz >= band.lowMHz && mhz <= band.highMHz) return QString::fromUtf8(band.type);
    }
    return std::nullopt;
}

// "SAntH=": the whole number before the ";" and the one after it, each 0 when not a whole number.
void readHeights(const QString& value, ImportedEquipment& equipment) {
    const auto semicolon = value.indexOf(QLatin1Char(';'));
    const QString aboveGround = semicolon < 0 ? value : value.left(semicolon);
    const QString aboveSea = semicolon < 0 ? QString() : value.mid(semicolon + 1);
    equipment.Hagl = detail::wholeNumber(aboveGround).value_or(0);
    equipment.Hasl = detail::wholeNumber(aboveSea).value_or(0);
}

using Setter = void (*)(ImportedLog&, const QString& value);

struct Key {
    const char* key{};
    Setter set{};
};

// "TDate=" is not here: its date is read from fixed places of the line (readHeaderLine).
const std::array<Key, 20> kKeys = {{
    {"TName=", [](ImportedLog& log, const QString& v) { log.contest.Kisanimi = v; }},
    {"PCall=",
     [](ImportedLog& log, const QString& v) {
         log.contest.Call = v;
         log.equipment.Kutsu = v;
     }},
    {"PWWLo=",
     [](ImportedLog& log, const QString& v) {
         log.contest.Wwl = v;
         log.equipment.Lokaattori = v;
     }},
    {"PSect=", [](ImportedLog& log, const QString& v) { log.contest.Section = v; }},
    {"PBand=",
     [](ImportedLog& log, const QString& v) {
         // A band that the table does not know leaves the type as it is.
         if (auto type = contestTypeOfBand(v)) log.contest.Tyyppi = std::move(type);
     }},
    {"PAdr1=", [](ImportedLog& log, const QString& v) { log.equipment.Osr1 = v; }},
    {"PAdr2=", [](ImportedLog& log, const QString& v) { log.equipment.Osr2 = v; }},
    {"RName=", [](ImportedLog& log, const QString& v) { log.station.Operaattori = v; }},
    {"RCall=", [](ImportedLog& log, const QString& v) { log.station.Oprc = v; }},
    {"RAdr1=", [](ImportedLog& log, const QString& v) { log.station.Lahiosoite = v; }},
    {"RAdr2=", [](ImportedLog& log, const QString& v) { log.station.Oosr2 = v; }},
    {"RPoCo=", [](ImportedLog& log, const QString& v) { log.station.Pn = v; }},
    {"RCity=",
     [](ImportedLog& log, const QString& v) {
         log.station.Kotip = v;
         log.equipment.Kunta = v;
     }},
    {"RPhon=", [](ImportedLog& log, const QString& v) { log.station.Puh = v; }},
    {"RHBBS=", [](ImportedLog& log, const QString& v) { log.station.Kbbs = v; }},
    {"STXEq=", [](ImportedLog& log, const QString& v) { log.equipment.Tx = v; }},
    {"SPowe=", [](ImportedLog& log, const QString& v) { log.equipment.Txpw = v; }},
    {"SRXEq=", [](ImportedLog& log, const QString& v) { log.equipment.Rx = v; }},
    {"SAnte=", [](ImportedLog& log, const QString& v) { log.equipment.Ant = v; }},
    {"SAntH=", [](ImportedLog& log, const QString& v) { readHeights(v, log.equipment); }},
}};

void readHeaderLine(const QString& line, ImportedLog& log) {
    // The date is converted first, so that a line whose date fails sets nothing.
    if (line.contains(QLatin1String("TDate="))) {
        // Year in characters 7 to 10, month in 11 and 12, day in 13 and 14: the start date of
        // a line that begins with the key.
        log.contest.Pvm = detail::dateOf(detail::digitsValue(line.mid(12, 2)),
                                         detail::digitsValue(line.mid(10, 2)),
                                         detail::digitsValue(line.mid(6, 4)), line.mid(6, 8));
    }
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    for (const Key& key : kKeys) {
        if (line.contains(QLatin1String(key.key))) key.set(log, value);
    }
}

// The fields of a QSO line, taken off one after the other up to and including the next ";".
class Fields {
  public:
    explicit Fields(const QString& line) : rest_(line) {}
    QString next() {
        const auto semicolon = rest_.indexOf(QLatin1Char(';'));
        QString field = semicolon < 0 ? rest_ : rest_.left(semicolon);
        rest_ = semicolon < 0 ? QString() : rest_.mid(semicolon + 1);
        return field;
    }

  private:
    QString rest_;
};

ImportedQso readQso(const QString& line, int number) {
    ImportedQso qso;
    qso.line = number;
    Fields fields(line);

    fields.next();  // the date is read from the first six characters of the line
    qso.Pvm =
        detail::dateOf(detail::digitsValue(line.mid(4, 2)), detail::digitsValue(line.mid(2, 2)),
                       detail::twoDigitYear(line.left(2)), line.left(6));
    qso.Utc = detail::timeOf(fields.next().left(4));
    qso.Kutsu = fields.next();
    const QString mode = fields.next();
    if (mode == QLatin1String("1")) qso.Mode = QStringLiteral("SSB");
    if (mode == QLatin1String("2")) qso.Mode = QStringLiteral("CW");
    if (mode == QLatin1String("6")) qso.Mode = QStringLiteral("FM");
    qso.Rsta = fields.next();
    fields.next();  // sent QSO number
    qso.Rsts = fields.next();
    fields.next();  // received QSO number
    const QString exchange = fields.next();
    if (exchange.size() >= 2) qso.Ohc = detail::wholeNumber(exchange).value_or(0);
    const QString locator = fields.next();
    if (!locator.isEmpty()) qso.Qra = locator;
    const QString points = fields.next();
    const auto value = tbl::text::parseNumber(points);
    if (!value) {
        throw Unconvertible{QStringLiteral("pistemäärä '%1' ei ole kelvollinen luku").arg(points)};
    }
    qso.Qrb = *value;
    fields.next();  // new exchange
    qso.Uusi = fields.next();
    fields.next();  // new DXCC
    // The duplicate mark ends at a ";" that some programs write after the last field.
    qso.Tupla = fields.next().left(1);
    return qso;
}

}  // namespace

ImportedLog readEdi(const QStringList& fileLines) {
    const QStringList lines = detail::fileLines(fileLines);
    if (lines.isEmpty() || lines.first() != QLatin1String("[REG1TEST;1]")) throw WrongFormat();

    ImportedLog log;
    qsizetype number = 0;  // 1-based line being read
    FileSection section = FileSection::Header;
    try {
        for (number = 2; number <= lines.size(); ++number) readHeaderLine(lines[number - 1], log);
        section = FileSection::QsoLines;

        qsizetype records = 0;
        while (records < lines.size() && !lines[records].contains(QLatin1String("QSORecords"))) {
            ++records;
        }
        for (number = records + 2; number <= lines.size(); ++number) {
            const QString& line = lines[number - 1];
            if (line.startsWith(QLatin1Char('[')) || line.size() <= 10) continue;
            log.qsos.push_back(readQso(line, int(number)));
        }
    } catch (const Unconvertible& e) {
        throw ImportError(int(number), QStringLiteral("Rivin %1 %2").arg(number).arg(e.what),
                          std::move(log), section);
    }
    return log;
}

}  // namespace io
