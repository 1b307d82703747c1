// The claimed totals of an EDI file's header against what its QSO lines add up to, and
// against one another.

#include "io/edi_check_parts.h"

namespace io::edi_check {

namespace {

// A claimed total of the header: its line and its numbers ("CWWLs=12;500;1" gives three).
struct Claim {
    int line{};
    std::vector<qint64> values;
};

// The claimed totals of the header against the lines' sums and one another.
class Totals {
  public:
    Totals(const HeaderLookup& header, const LineSums& sums, Findings& findings)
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
        const auto value = header_(key);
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
        if (!header_(pointsKey)) return 0;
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

    const HeaderLookup& header_;
    const LineSums& sums_;
    Findings& findings_;
};

}  // namespace

void checkTotals(const HeaderLookup& header, const LineSums& sums, Findings& findings) {
    Totals(header, sums, findings).check();
}

}  // namespace io::edi_check
