// An EDI file as a robot checks it: the header and the "[QSORecords;N]" line here, the QSO
// lines and the claimed totals in the files of their own.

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
using edi_check::HeaderValue;
using edi_check::LineRules;
using edi_check::LineSums;
using edi_check::QsoLine;
using edi_check::quoted;

// The first line is compared with this whole text, so a difference in case or a trailing blank is
// a finding.
constexpr char kMark[] = "[REG1TEST;1]";

// The keys that a robot needs, each with a value, and what each tells.
struct NeededKey {
    const char* key;
    // Finnish description in UTF-8, put in brackets after the key in the message; it has to go
    // through QString::fromUtf8 for its letters to survive.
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
    // An empty text passes the loop untouched and is blank too. A TDate of ";" counts as having no
    // value, so it is reported as empty and not as a malformed date.
    for (QChar c : value) {
        if (c != QLatin1Char(';') && !c.isSpace()) return false;
    }
    return true;
}

// The parts of the file: 0-based places of the lines that begin them, -1 for a missing one.
struct Sections {
    qsizetype remarks = -1;
    qsizetype records = -1;
};

// The search begins at the second line, as the first is checkFirstLine's, and ends at the first
// records line. A remarks place is therefore always before the records place when both are set.
Sections sectionsOf(const QStringList& lines) {
    Sections sections;
    for (qsizetype i = 1; i < lines.size() && sections.records < 0; ++i) {
        // The beginning of the line is enough here. A malformed "[QSORecords 12]" still starts the
        // records, and checkRecordCount complains of its form, so the QSO lines after it are
        // checked all the same.
        if (lines[i].startsWith(QLatin1String("[QSORecords"))) {
            sections.records = i;
        } else if (sections.remarks < 0 && lines[i].startsWith(QLatin1String("[Remarks]"))) {
            sections.remarks = i;
        }
    }
    return sections;
}

// The header's keys and values, read once in the constructor and only looked up afterwards. It
// reports into the Findings it was given, by reference, so that object must outlive it.
class Header {
  public:
    Header(const QStringList& lines, const Sections& sections, Findings& findings)
        : findings_(findings) {
        // The header ends at the remarks when there are any, so free text with a "=" in it is not
        // taken for a key. Without remarks it ends at the records, and without either it runs to
        // the end of the file.
        const qsizetype end = sections.remarks >= 0   ? sections.remarks
                              : sections.records >= 0 ? sections.records
                                                      : lines.size();
        // Places in the list count from 0, line numbers in findings from 1, hence i + 1.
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
        // Keys that require has already reported come back as none, so the checks of the values
        // are not run on them and one fault gives one finding.
        const auto found = values_.constFind(QLatin1String(key));
        if (found == values_.constEnd() || blank(found->value)) return std::nullopt;
        return *found;
    }

  private:
    // Splits at the first "=", so a value may hold further ones. Lines without "=" or with nothing
    // before it are passed over silently. Keys are taken as written: "pband" is not PBand.
    void read(int number, const QString& line) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) return;
        const QString key = line.left(equals);
        const auto earlier = values_.constFind(key);
        if (earlier != values_.constEnd()) {
            // The first value stays and the later one is dropped, so the remaining checks judge
            // the earlier line. This is a warning only, not a reason to refuse the file.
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

// An empty list has no first line to quote, so it is tested first and reported for the whole file.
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

// Fills the contest dates in the rules only when both are real dates in the right order. On each
// earlier return the rules keep what they had, so the QSO checks do not get half a period.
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
        // Eight digits may still be no date: 20230230 fits the form but is invalid. Each date is
        // tested on its own, so one line can give two findings.
        if (!date.isValid()) {
            findings.virhe(
                tdate.line, QStringLiteral("TDate"),
                QStringLiteral("TDate:n päivä %1 ei ole kelvollinen päivämäärä").arg(quoted(text)));
        }
    }
    if (!start.isValid() || !end.isValid()) return;
    // The same day twice is accepted, as for a contest that begins and ends on one date.
    if (end < start) {
        findings.virhe(tdate.line, QStringLiteral("TDate"),
                       QStringLiteral("TDate:n loppupäivä %1 on ennen alkupäivää %2")
                           .arg(match.captured(2), match.captured(1)));
        return;
    }
    rules.start = start;
    rules.end = end;
}

// Used for both PCall and RCall; the key is passed in only to name the field in the finding.
void checkCall(const HeaderValue& call, const char* key, Findings& findings) {
    if (edi_check::isCallSign(call.value)) return;
    findings.virhe(call.line, QLatin1String(key),
                   QStringLiteral("Otsikon %1 %2 ei ole kelvollisen kutsun muotoinen")
                       .arg(QLatin1String(key), quoted(call.value)));
}

// Lower case is accepted in the header: "kp20le" is stored in the rules as KP20LE. When the value
// fails, the rules keep no own locator from it.
void checkOwnLocator(const HeaderValue& own, LineRules& rules, Findings& findings) {
    const QString locator = own.value.toUpper();
    // The length is tested separately because isCompleteLocator also accepts four characters, and
    // "KP20" is not enough here.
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
        // Comparing addresses is enough, since ediBandForm returns rows of one table. The first
        // label wins: the 144 row answers "144 MHz" although "145 MHz" leads to it as well.
        if (ediBandForm(QLatin1String(label)) == &form) return QLatin1String(label);
    }
    return {};
}

void checkBand(const HeaderValue& band, LineRules& rules, Findings& findings) {
    const BandForm* form = ediBandForm(band.value);
    // The rules are filled before the label is judged, so the QSO lines are checked against the
    // right band even when its label is reported. A band the program keeps no rows of, such as 47
    // GHz, is passed on as 0.
    if (form) {
        rules.band = form->band.value_or(0);
        rules.type = &contestType(form->contestType);
    }
    for (const char* label : kBandLabels) {
        // A label must match to the character. "70 MHz" is accepted here although it has no row in
        // the band table; the rules then stay as they were.
        if (band.value == QLatin1String(label)) return;
    }
    const QString known = form ? knownLabelOf(*form) : QString();
    // The band is understood but written differently: "1.3 GHz" finds its row and gets a warning
    // that names "1,3 GHz". A value like "14 MHz" finds no row and goes on to the error below.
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
        // A closing line is skipped, not taken as the end, so QSO lines after it still count.
        // Trimming serves the test alone; the line is passed on unchanged, with its number in the
        // file.
        if (lines[i].trimmed().isEmpty() || lines[i].startsWith(QLatin1Char('['))) continue;
        qsos.push_back({int(i + 1), lines[i]});
    }
    return qsos;
}

// Compares the announced number with the lines that qsoLinesOf collected. A missing records line
// is reported once and there is nothing further to compare.
void checkRecordCount(const QStringList& lines, qsizetype records, size_t qsos,
                      Findings& findings) {
    const QString field = QStringLiteral("QSORecords");
    if (records < 0) {
        findings.virhe(0, field,
                       QStringLiteral("Tiedostosta puuttuu rivi [QSORecords;N], joten siinä ei "
                                      "ole QSO-rivejä"));
        return;
    }
    // At most nine digits are allowed, so the conversion to a number cannot overflow. Leading
    // zeros are harmless: "[QSORecords;003]" means 3.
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

}  // namespace

// Runs the checks in the order their data needs: sections before the header, the header's values
// before the QSO lines, and the sums of those lines before the claimed totals. Nothing stops at
// the first finding, so one run reports on the whole file.
std::vector<Finding> checkEdi(const QStringList& fileLines) {
    const QStringList lines = detail::fileLines(fileLines);
    Findings findings;
    checkFirstLine(lines, findings);
    const Sections sections = sectionsOf(lines);
    Header header(lines, sections, findings);

    for (const NeededKey& key : kNeededKeys) header.require(key);
    // Collects what the header tells about the contest. It has to be filled by the checks below
    // before checkQsoLines reads it.
    LineRules rules;
    if (const auto tdate = header.optional("TDate")) checkContestDates(*tdate, rules, findings);
    if (const auto call = header.optional("PCall")) checkCall(*call, "PCall", findings);
    if (const auto own = header.optional("PWWLo")) checkOwnLocator(*own, rules, findings);
    if (const auto band = header.optional("PBand")) checkBand(*band, rules, findings);
    if (const auto call = header.optional("RCall")) checkCall(*call, "RCall", findings);

    const std::vector<QsoLine> qsos = qsoLinesOf(lines, sections.records);
    checkRecordCount(lines, sections.records, qsos.size(), findings);
    const LineSums sums = edi_check::checkQsoLines(qsos, rules, findings);
    // The totals check gets a lookup function instead of the header itself. The lambda holds the
    // header by reference and is valid only while it lives.
    edi_check::checkTotals([&header](const char* key) { return header.optional(key); }, sums,
                           findings);

    std::vector<Finding>& list = findings.list();
    std::stable_sort(list.begin(), list.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // The name is a reference into findings, so a plain return would copy the vector. Moving it
    // out is fine because findings is not used again.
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

// One error is enough. Warnings alone, or an empty list, give false.
bool refusedByRobot(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Virhe; });
}

}  // namespace io
