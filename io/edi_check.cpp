// The header of an EDI file as a robot checks it, the "[QSORecords;N]" line, and the claimed
// totals against what the QSO lines add up to.

#include "io/edi_check.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "geo/locator.h"
#include "io/band_forms.h"
#include "io/edi_check_parts.h"
#include "io/import_values.h"

namespace io {

namespace {

using edi_check::Findings;
using edi_check::LineRules;
using edi_check::LineSums;
using edi_check::QsoLine;
using edi_check::quoted;
using edi_check::wholeNumbers;

constexpr char kMark[] = "[REG1TEST;1]";

// The keys that a robot needs, each with a value, and what each tells.
struct NeededKey {
    const char* key;
    const char* what;
};
constexpr std::array<NeededKey, 12> kNeededKeys = {{
    {"TName", "kilpailun nimi"},
    {"TDate", "kilpailun alku- ja loppupäivä"},
    {"PCall", "aseman kutsu"},
    {"PWWLo", "aseman lokaattori"},
    {"PBand", "bändi"},
    {"PSect", "osanottoluokka"},
    {"RCall", "vastuuhenkilön kutsu"},
    {"CQSOs", "QSO-määrä"},
    {"CQSOP", "QSO-pisteet"},
    {"CWWLs", "ruutujen määrä"},
    {"CWWLB", "ruutupisteet"},
    {"CToSc", "kokonaispisteet"},
}};

// The band labels that the robots know: those of the format's band table, with the 145 MHz
// and 435 MHz of its first issue.
constexpr std::array<const char*, 17> kBandLabels = {
    "50 MHz",  "70 MHz",  "144 MHz", "145 MHz", "432 MHz", "435 MHz",
    "1,3 GHz", "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz",  "24 GHz",
    "47 GHz",  "76 GHz",  "122 GHz", "134 GHz", "241 GHz"};

// A value without anything in it: blanks and separators only ("", " ", ";;").
bool blank(const QString& value) {
    for (QChar c : value) {
        if (c != QLatin1Char(';') && !c.isSpace()) return false;
    }
    return true;
}

struct HeaderValue {
    int line{};
    QString value{};
};

// The parts of the file: 0-based places of the lines that begin them, -1 for a missing one.
struct Sections {
    qsizetype remarks = -1;
    qsizetype records = -1;
};

Sections sectionsOf(const QStringList& lines) {
    Sections sections;
    for (qsizetype i = 1; i < lines.size() && sections.records < 0; ++i) {
        if (lines[i].startsWith(QLatin1String("[QSORecords"))) {
            sections.records = i;
        } else if (sections.remarks < 0 && lines[i].startsWith(QLatin1String("[Remarks]"))) {
            sections.remarks = i;
        }
    }
    return sections;
}

class Header {
  public:
    Header(const QStringList& lines, const Sections& sections, Findings& findings)
        : findings_(findings) {
        const qsizetype end = sections.remarks >= 0   ? sections.remarks
                              : sections.records >= 0 ? sections.records
                                                      : lines.size();
        for (qsizetype i = 1; i < end; ++i) read(int(i + 1), lines[i]);
    }

    // A key that a robot needs: missing, or there without a value, it is a finding.
    void require(const NeededKey& key) {
        const QString name = QLatin1String(key.key);
        const auto found = values_.constFind(name);
        if (found == values_.constEnd()) {
            findings_.virhe(0, name,
                            QStringLiteral("Otsikosta puuttuu %1= (%2)")
                                .arg(name, QString::fromUtf8(key.what)));
        } else if (blank(found->value)) {
            findings_.virhe(
                found->line, name,
                QStringLiteral("Otsikon %1= on tyhjä (%2)").arg(name, QString::fromUtf8(key.what)));
        }
    }

    // The value of a key; none when the key is missing or has no value.
    std::optional<HeaderValue> optional(const char* key) const {
        const auto found = values_.constFind(QLatin1String(key));
        if (found == values_.constEnd() || blank(found->value)) return std::nullopt;
        return *found;
    }

  private:
    void read(int number, const QString& line) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) return;
        const QString key = line.left(equals);
        const auto earlier = values_.constFind(key);
        if (earlier != values_.constEnd()) {
            findings_.varoitus(number, key,
                               QStringLiteral("Otsikon avain %1= on jo rivillä %2; robotti voi "
                                              "lukea kummankin arvon")
                                   .arg(key)
                                   .arg(earlier->line));
            return;
        }
        values_.insert(key, {number, line.mid(equals + 1)});
    }

    Findings& findings_;
    QHash<QString, HeaderValue> values_;
};

void checkFirstLine(const QStringList& lines, Findings& findings) {
    if (lines.isEmpty()) {
        findings.virhe(0, QLatin1String(kMark), QStringLiteral("Tiedosto on tyhjä"));
    } else if (lines.first() != QLatin1String(kMark)) {
        const QString first =
            lines.first().isEmpty() ? QStringLiteral("tyhjä") : quoted(lines.first());
        findings.virhe(1, QLatin1String(kMark),
                       QStringLiteral("Ensimmäinen rivi on %1, sen pitää olla %2")
                           .arg(first, QLatin1String(kMark)));
    }
}

void checkContestDates(const HeaderValue& tdate, LineRules& rules, Findings& findings) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{8});([0-9]{8})$"));
    const auto match = form.match(tdate.value);
    if (!match.hasMatch()) {
        findings.virhe(
            tdate.line, QStringLiteral("TDate"),
            QStringLiteral("TDate %1 ei ole muotoa VVVVKKPP;VVVVKKPP").arg(quoted(tdate.value)));
        return;
    }
    const QDate start = QDate::fromString(match.captured(1), QStringLiteral("yyyyMMdd"));
    const QDate end = QDate::fromString(match.captured(2), QStringLiteral("yyyyMMdd"));
    for (const auto& [date, text] :
         {std::pair(start, match.captured(1)), std::pair(end, match.captured(2))}) {
        if (!date.isValid()) {
            findings.virhe(
                tdate.line, QStringLiteral("TDate"),
                QStringLiteral("TDate:n päivä %1 ei ole kelvollinen päivämäärä").arg(quoted(text)));
        }
    }
    if (!start.isValid() || !end.isValid()) return;
    if (end < start) {
        findings.virhe(tdate.line, QStringLiteral("TDate"),
                       QStringLiteral("TDate:n loppupäivä %1 on ennen alkupäivää %2")
                           .arg(match.captured(2), match.captured(1)));
        return;
    }
    rules.start = start;
    rules.end = end;
}

void checkCall(const HeaderValue& call, const char* key, Findings& findings) {
    if (edi_check::isCallSign(call.value)) return;
    findings.virhe(call.line, QLatin1String(key),
                   QStringLiteral("Otsikon %1 %2 ei ole kelvollisen kutsun muotoinen")
                       .arg(QLatin1String(key), quoted(call.value)));
}

void checkOwnLocator(const HeaderValue& own, LineRules& rules, Findings& findings) {
    const QString locator = own.value.toUpper();
    if (locator.size() == 6 && geo::isCompleteLocator(locator)) {
        rules.ownLocator = locator;
        return;
    }
    findings.virhe(own.line, QStringLiteral("PWWLo"),
                   QStringLiteral("Otsikon PWWLo %1 ei ole kelvollinen kuusimerkkinen lokaattori")
                       .arg(quoted(own.value)));
}

// The label that the robots know for the band of the form.
QString knownLabelOf(const BandForm& form) {
    for (const char* label : kBandLabels) {
        if (ediBandForm(QLatin1String(label)) == &form) return QLatin1String(label);
    }
    return {};
}

void checkBand(const HeaderValue& band, LineRules& rules, Findings& findings) {
    const BandForm* form = ediBandForm(band.value);
    if (form) {
        rules.band = form->band.value_or(0);
        rules.type = &contestType(form->contestType);
    }
    for (const char* label : kBandLabels) {
        if (band.value == QLatin1String(label)) return;
    }
    const QString known = form ? knownLabelOf(*form) : QString();
    if (!known.isEmpty()) {
        findings.varoitus(band.line, QStringLiteral("PBand"),
                          QStringLiteral("Otsikon PBand %1 ei ole robottien tuntema merkintä; "
                                         "bändin merkintä on %2")
                              .arg(quoted(band.value), quoted(known)));
        return;
    }
    findings.virhe(band.line, QStringLiteral("PBand"),
                   QStringLiteral("Otsikon PBand %1 ei ole robottien tuntema bändi (esimerkiksi "
                                  "'144 MHz', '432 MHz' tai '1,3 GHz')")
                       .arg(quoted(band.value)));
}

// The QSO lines after "[QSORecords;N]": every line that is not empty and does not begin
// with "[" (the closing lines that programs write).
std::vector<QsoLine> qsoLinesOf(const QStringList& lines, qsizetype records) {
    std::vector<QsoLine> qsos;
    if (records < 0) return qsos;
    for (qsizetype i = records + 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty() || lines[i].startsWith(QLatin1Char('['))) continue;
        qsos.push_back({int(i + 1), lines[i]});
    }
    return qsos;
}

void checkRecordCount(const QStringList& lines, qsizetype records, size_t qsos,
                      Findings& findings) {
    const QString field = QStringLiteral("QSORecords");
    if (records < 0) {
        findings.virhe(0, field,
                       QStringLiteral("Tiedostosta puuttuu rivi [QSORecords;N], joten siinä ei "
                                      "ole QSO-rivejä"));
        return;
    }
    static const QRegularExpression form(QStringLiteral("^\\[QSORecords;([0-9]{1,9})\\]$"));
    const auto match = form.match(lines[records]);
    if (!match.hasMatch()) {
        findings.virhe(
            int(records + 1), field,
            QStringLiteral("Rivi %1 ei ole muotoa [QSORecords;N]").arg(quoted(lines[records])));
    } else if (match.captured(1).toULongLong() != qsos) {
        findings.virhe(int(records + 1), field,
                       QStringLiteral("[QSORecords;%1] ilmoittaa %1 QSO-riviä, mutta niitä on %2")
                           .arg(match.captured(1))
                           .arg(qsos));
    }
}

// A claimed total of the header: its line and its numbers ("CWWLs=12;500;1" gives three).
struct Claim {
    int line{};
    std::vector<qint64> values;
};

// The claimed totals of the header against the lines' sums and one another.
class Totals {
  public:
    Totals(const Header& header, const LineSums& sums, Findings& findings)
        : header_(header), sums_(sums), findings_(findings) {}

    void check() {
        const auto qsos = checkQsoCount();
        const auto points = checkQsoPoints();
        const auto squareBonus = bonus("CWWLs", "CWWLB", "ruutua", sums_.squares, Counted::Always);
        // Exchanges count where the contest gives points for them (the municipalities of the
        // Thursday UHF contest); the DXCC countries need a country list that the file lacks.
        const auto exchangeBonus =
            bonus("CExcs", "CExcB", "tunnusta", sums_.exchanges, Counted::WhenScored);
        const auto dxccBonus = bonus("CDXCs", "CDXCB", "DXCC-maata", 0, Counted::Never);
        const auto total = claim("CToSc", 1, "kokonaisluku");
        if (!total || !qsos || !points || !squareBonus || !exchangeBonus || !dxccBonus) return;
        // The band multiplier of "CQSOs=" multiplies the whole (4 on 1,3 GHz in some contests).
        const qint64 bandMultiplier = qsos->values[1];
        const qint64 whole =
            (points->values[0] + *squareBonus + *exchangeBonus + *dxccBonus) * bandMultiplier;
        if (total->values[0] == whole) return;
        tell(*total, "CToSc",
             QStringLiteral("CToSc ilmoittaa %1, mutta (CQSOP + CWWLB + CExcB + CDXCB) × "
                            "CQSOs:n bändikerroin %2 on %3")
                 .arg(total->values[0])
                 .arg(bandMultiplier)
                 .arg(whole));
    }

  private:
    // Whether a count of the header is held against what the lines count.
    enum class Counted { Always, WhenScored, Never };

    void tell(const Claim& claim, const char* key, const QString& message) {
        findings_.varoitus(claim.line, QLatin1String(key), message);
    }

    // The key's value as `count` whole numbers separated by ";"; none when it is missing or
    // empty (the needed keys' findings tell of those) or in another form (a finding here).
    std::optional<Claim> claim(const char* key, int count, const char* form) {
        const auto value = header_.optional(key);
        if (!value) return std::nullopt;
        auto numbers = wholeNumbers(value->value, count);
        if (!numbers) {
            findings_.virhe(
                value->line, QLatin1String(key),
                QStringLiteral("Otsikon %1 %2 ei ole muotoa %3")
                    .arg(QLatin1String(key), quoted(value->value), QString::fromUtf8(form)));
            return std::nullopt;
        }
        return Claim{value->line, std::move(*numbers)};
    }

    // "CQSOs=count;band multiplier": the count against the lines.
    std::optional<Claim> checkQsoCount() {
        auto qsos = claim("CQSOs", 2, "määrä;bändikerroin");
        if (!qsos) return std::nullopt;
        const qint64 count = qsos->values[0];
        // The format claims the valid QSOs; programs give them with the duplicates or without.
        if (count != sums_.lines && count != sums_.lines - sums_.markedDuplicates) {
            tell(*qsos, "CQSOs",
                 QStringLiteral("CQSOs ilmoittaa %1 QSO:ta, mutta QSO-rivejä on %2, niistä "
                                "tuplia %3")
                     .arg(count)
                     .arg(sums_.lines)
                     .arg(sums_.markedDuplicates));
        }
        return qsos;
    }

    // "CQSOP=": the points of the lines added up.
    std::optional<Claim> checkQsoPoints() {
        auto points = claim("CQSOP", 1, "kokonaisluku");
        if (points && sums_.points && points->values[0] != *sums_.points) {
            tell(*points, "CQSOP",
                 QStringLiteral("CQSOP ilmoittaa %1 pistettä, mutta QSO-rivien pisteet ovat "
                                "yhteensä %2")
                     .arg(points->values[0])
                     .arg(*sums_.points));
        }
        return points;
    }

    // "CWWLs=count;bonus;multiplier" and its bonus points "CWWLB=", and the like: the count
    // against what the lines count, the points against the count times the bonus. Returns the
    // bonus points, 0 when the header leaves them empty; none when a value is in a wrong form.
    std::optional<qint64> bonus(const char* countKey, const char* pointsKey, const char* unit,
                                int counted, Counted rule) {
        const auto count = claim(countKey, 3, "määrä;bonus;kerroin");
        const bool compare = rule == Counted::Always ||
                             (rule == Counted::WhenScored && count && count->values[1] > 0);
        if (count && compare && count->values[0] != counted) {
            tell(*count, countKey,
                 QStringLiteral("%1 ilmoittaa %2 %3, mutta QSO-riveillä on %4 eri %3")
                     .arg(QLatin1String(countKey))
                     .arg(count->values[0])
                     .arg(QLatin1String(unit))
                     .arg(counted));
        }
        if (!header_.optional(pointsKey)) return 0;
        const auto points = claim(pointsKey, 1, "kokonaisluku");
        if (!points) return std::nullopt;
        if (count && points->values[0] != count->values[0] * count->values[1]) {
            tell(*points, pointsKey,
                 QStringLiteral("%1 ilmoittaa %2, mutta %3 %4 × %5 on %6")
                     .arg(QLatin1String(pointsKey))
                     .arg(points->values[0])
                     .arg(count->values[0])
                     .arg(QLatin1String(unit))
                     .arg(count->values[1])
                     .arg(count->values[0] * count->values[1]));
        }
        return points->values[0];
    }

    const Header& header_;
    const LineSums& sums_;
    Findings& findings_;
};

}  // namespace

std::vector<Finding> checkEdi(const QStringList& fileLines) {
    const QStringList lines = detail::fileLines(fileLines);
    Findings findings;
    checkFirstLine(lines, findings);
    const Sections sections = sectionsOf(lines);
    Header header(lines, sections, findings);

    for (const NeededKey& key : kNeededKeys) header.require(key);
    LineRules rules;
    if (const auto tdate = header.optional("TDate")) checkContestDates(*tdate, rules, findings);
    if (const auto call = header.optional("PCall")) checkCall(*call, "PCall", findings);
    if (const auto own = header.optional("PWWLo")) checkOwnLocator(*own, rules, findings);
    if (const auto band = header.optional("PBand")) checkBand(*band, rules, findings);
    if (const auto call = header.optional("RCall")) checkCall(*call, "RCall", findings);

    const std::vector<QsoLine> qsos = qsoLinesOf(lines, sections.records);
    checkRecordCount(lines, sections.records, qsos.size(), findings);
    const LineSums sums = edi_check::checkQsoLines(qsos, rules, findings);
    Totals(header, sums, findings).check();

    std::vector<Finding>& list = findings.list();
    std::stable_sort(list.begin(), list.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(list);
}

QString severityText(Severity severity) {
    return severity == Severity::Virhe ? QStringLiteral("virhe") : QStringLiteral("varoitus");
}

QString findingText(const Finding& finding) {
    const QString place =
        finding.line > 0 ? QStringLiteral("rivi %1").arg(finding.line) : QStringLiteral("tiedosto");
    return place + QStringLiteral(": ") + severityText(finding.severity) + QStringLiteral(": ") +
           finding.message;
}

bool refusedByRobot(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Virhe; });
}

}  // namespace io
