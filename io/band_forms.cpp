/*
 * Finds the row of one band table that a text or a figure belongs to. The table gives each band
 * its short name, its edges in MHz and the number the program stores, and the lookups differ only
 * in which of these they compare. Returned pointers lead into that constant table, so they stay
 * valid and the same band always has the same address.
 */
#include "io/band_forms.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

#include "platform/table/text_format.h"

namespace io {

namespace {

using K = KnownContestType;

// clang-format off
constexpr std::array<BandForm, 10> kBandForms = {{
    {"50 ", 50,  50,    54,    50,           K::Mhz50Testi},
    {"144", 144, 144,   146,   144,          K::VhfTesti},
    {"432", 432, 430,   440,   433,          K::UhfTesti},
    {"1,3", 1.3, 1240,  1300,  1296,         K::Ghz13Testi},
    {"2,3", 2.3, 2300,  2450,  2300,         K::Mikroaaltotesti},
    {"3,4", 3.4, 3300,  3500,  3400,         K::Mikroaaltotesti},
    {"5,7", 5.7, 5650,  5850,  5670,         K::Mikroaaltotesti},
    {"10 ", 10,  10000, 10500, 10000,        K::Mikroaaltotesti},
    {"24 ", 24,  24000, 24250, 24000,        K::Mikroaaltotesti},
    {"47 ", 47,  47000, 47200, std::nullopt, K::Mikroaaltotesti},
}};
// clang-format on

bool same(double a, double b) {
    // Parsed and literal figures such as 1.3 are compared with a tolerance, not bit by bit.
    return std::abs(a - b) < 1e-9;
}

// Both edges belong to the band and no ranges overlap, so the first hit is the only one.
const BandForm* formOfFrequency(double mhz) {
    for (const BandForm& form : kBandForms) {
        if (mhz >= form.lowMHz && mhz <= form.highMHz) return &form;
    }
    return nullptr;
}

}  // namespace

const BandForm* ediBandForm(const QString& value) {
    // "1.3 GHz" is cut to "1.3" and matches as "1,3". "145 MHz" gives "145", which no row has, and
    // goes on to the frequency test below.
    QString three = value.left(3);
    three.replace(QLatin1Char('.'), QLatin1Char(','));
    for (const BandForm& form : kBandForms) {
        if (three == QLatin1String(form.ediName)) return &form;
    }

    static const QRegularExpression frequency(
        QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(MHz|GHz|M|G)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = frequency.match(value);
    if (!match.hasMatch()) return nullptr;
    // An unreadable number becomes -1, which equals no short name and lies in no range, even times
    // 1000.
    const double number = tbl::text::parseNumber(match.captured(1)).value_or(-1);
    const QString unit = match.captured(2).toUpper();
    // Short names go first because a bare "10" means 10 GHz, and as MHz it would lie in no band.
    // "1296" is no short name and falls through to be read as MHz.
    if (unit.isEmpty()) {
        for (const BandForm& form : kBandForms) {
            if (same(number, form.name)) return &form;
        }
    }
    return formOfFrequency(unit.startsWith(QLatin1Char('G')) ? number * 1000 : number);
}

std::optional<double> bandOfFrequency(double mhz) {
    const BandForm* form = formOfFrequency(mhz);
    return form ? form->band : std::nullopt;
}

// A band without a program number also keeps its figure: 47088 stays 47088, while 145 becomes 144.
double bandOfMHz(double mhz) {
    return bandOfFrequency(mhz).value_or(mhz);
}

std::optional<double> bandOfGHz(double ghz) {
    for (const BandForm& form : kBandForms) {
        // Rows below 1000 MHz are skipped because their short names are in MHz; otherwise 50 GHz
        // would be taken for the 50 MHz band.
        if (form.lowMHz >= 1000 && same(ghz, form.name)) return form.band;
    }
    return std::nullopt;
}

}  // namespace io
