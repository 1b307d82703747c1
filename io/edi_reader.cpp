#include "io/edi_reader.h"

#include <QRegularExpression>
#include <array>

#include "db/contest_type.h"
#include "io/band_forms.h"
#include "platform/table/text_format.h"

namespace io {

namespace {

using detail::Unconvertible;

// The contest type of the band that "PBand=" names.
std::optional<QString> contestTypeOfBand(const QString& value) {
    const BandForm* form = ediBandForm(value);
    if (!form) return std::nullopt;
    return contestType(form->contestType).text;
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

// The value of a header line: the text after its first "=".
QString headerValue(const QString& line) {
    return detail::beforeNul(line.mid(line.indexOf(QLatin1Char('=')) + 1));
}

void readHeaderLine(const QString& line, ImportedLog& log) {
    // The date is converted first, so that a line whose date fails sets nothing.
    if (line.contains(QLatin1String("TDate="))) {
        // Year in characters 7 to 10, month in 11 and 12, day in 13 and 14: the start date of
        // a line that begins with the key.
        log.contest.Pvm =
            detail::dateOf(detail::digitsOnly(line.mid(12, 2)), detail::digitsOnly(line.mid(10, 2)),
                           detail::digitsOnly(line.mid(6, 4)), line.mid(6, 8));
    }
    const QString value = headerValue(line);
    for (const Key& key : kKeys) {
        if (line.contains(QLatin1String(key.key))) key.set(log, value);
    }
}

// The fields of a QSO line, taken off one after the other up to and including the next ";".
class Fields {
  public:
    explicit Fields(const QString& line) : rest_(line) {}
    // A line with fewer fields than the format's fifteen reads the missing ones as empty.
    QString next() {
        const auto semicolon = rest_.indexOf(QLatin1Char(';'));
        const QString field = semicolon < 0 ? rest_ : rest_.left(semicolon);
        ended_ = semicolon < 0;
        rest_ = ended_ ? QString() : rest_.mid(semicolon + 1);
        return detail::beforeNul(field);
    }
    // Whether the line has no field after the one taken last.
    bool ended() const { return ended_; }

  private:
    QString rest_;
    bool ended_ = false;
};

// A placeholder that some programs write after "[QSORecords;N]": separators and blanks only.
bool withoutValues(const QString& line) {
    for (QChar c : line) {
        if (c != QLatin1Char(';') && !c.isSpace()) return false;
    }
    return true;
}

ImportedQso readQso(const QString& line, int number, std::optional<double> band) {
    ImportedQso qso;
    qso.line = number;
    qso.Band = band;
    Fields fields(line);

    fields.next();  // the date is read from the first six characters of the line
    qso.Pvm = detail::dateOf(detail::digitsOnly(line.mid(4, 2)), detail::digitsOnly(line.mid(2, 2)),
                             detail::twoDigitYear(line.left(2)), line.left(6));
    qso.Utc = detail::timeOf(fields.next().left(4));
    if (fields.ended()) throw Unconvertible{QStringLiteral("kutsu puuttuu")};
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
    // Without a locator there is no distance, whatever points the file gives: a 0 read as 0 km
    // would score the QSO that the writer scored nothing.
    if (!points.trimmed().isEmpty()) {
        const auto value = tbl::text::parseNumber(points);
        if (!value) {
            throw Unconvertible{
                QStringLiteral("pistemäärä '%1' ei ole kelvollinen luku").arg(points)};
        }
        if (qso.Qra) qso.Qrb = *value;
    }
    fields.next();  // new exchange
    qso.Uusi = fields.next();
    fields.next();  // new DXCC
    // The duplicate mark ends at a ";" that some programs write after the last field.
    qso.Tupla = fields.next().left(1);
    return qso;
}

// The count of "[QSORecords;N]".
std::optional<int> announcedCount(const QString& line) {
    static const QRegularExpression count(QStringLiteral("QSORecords;\\s*(\\d{1,9})"));
    const auto match = count.match(line);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toInt();
}

}  // namespace

ImportedLog readEdi(const QStringList& fileLines) {
    const QStringList lines = detail::fileLines(fileLines);
    if (lines.isEmpty() || lines.first() != QLatin1String("[REG1TEST;1]")) throw WrongFormat();

    ImportedLog log;
    qsizetype number = 0;  // 1-based line being read
    FileSection section = FileSection::Header;
    try {
        std::optional<double> band;  // every QSO of the file is on the band that "PBand=" names
        for (number = 2; number <= lines.size(); ++number) {
            const QString& line = lines[number - 1];
            readHeaderLine(line, log);
            if (!line.contains(QLatin1String("PBand="))) continue;
            if (const BandForm* form = ediBandForm(headerValue(line))) band = form->band;
        }
        section = FileSection::QsoLines;

        qsizetype records = 0;
        while (records < lines.size() && !lines[records].contains(QLatin1String("QSORecords"))) {
            ++records;
        }
        if (records < lines.size()) log.announcedQsos = announcedCount(lines[records]);
        for (number = records + 2; number <= lines.size(); ++number) {
            const QString& line = lines[number - 1];
            if (line.startsWith(QLatin1Char('[')) || line.size() <= 10) continue;
            if (withoutValues(line)) continue;
            log.qsos.push_back(readQso(line, int(number), band));
        }
    } catch (const Unconvertible& e) {
        throw ImportError(int(number), QStringLiteral("Rivin %1 %2").arg(number).arg(e.what),
                          std::move(log), section);
    }
    return log;
}

}  // namespace io
