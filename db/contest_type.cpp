#include "db/contest_type.h"

#include <array>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr ColumnShown Keep = ColumnShown::Keep, Show = ColumnShown::Show, Hide = ColumnShown::Hide;

// The band on the right, with the points.
constexpr TypeColumns kOneBand{Hide, Hide, Hide, Hide, Show, Show, Hide};
// The band on the left, where the rows of several bands want it.
constexpr TypeColumns kSeveralBands{Show, Hide, Hide, Hide, Show, Hide, Hide};
constexpr TypeColumns kWithMunicipality{Hide, Hide, Show, Hide, Show, Show, Hide};
// No points but the remarks; the band stays where the previous type had it.
constexpr TypeColumns kGeneralLog{Keep, Keep, Hide, Keep, Hide, Keep, Show};

using K = KnownContestType;
constexpr auto Standard = BandFactors::Standard;
constexpr auto Microwave = BandFactors::Microwave;
constexpr std::nullopt_t noBand = std::nullopt;

// In the order of KnownContestType.
// clang-format off
constexpr std::array<ContestType, 8> kTypes{{
//   text                     band    square muni factors    dupl.  columns            PBand
    {"1,3 GHz-testi"_L1,     noBand, 100,   0,   Standard,  true,  kOneBand,          "1,3 GHz"_L1},
    {"50 MHz testi"_L1,      50,     500,   0,   Standard,  true,  kOneBand,          "50 MHz"_L1},
    {"Gigatesti (2GHz-)"_L1, noBand, 100,   0,   Standard,  true,  kSeveralBands,     "432 MHz"_L1},
    {"Mikroaaltotesti"_L1,   noBand, 100,   0,   Microwave, true,  kSeveralBands,     "432 MHz"_L1},
    {"UHF-testi"_L1,         433,    300,   0,   Standard,  true,  kOneBand,          "432 MHz"_L1},
    {"UHF-torstaitesti"_L1,  433,    300,   100, Standard,  true,  kWithMunicipality, "432 MHz"_L1},
    {"Vakioloki"_L1,         noBand, 300,   0,   Standard,  false, kGeneralLog,       "432 MHz"_L1},
    {"VHF-testi"_L1,         144,    500,   0,   Standard,  true,  kOneBand,          "144 MHz"_L1},
}};

// A type text of one's own: scored like the "UHF-testi", without its band.
constexpr ContestType kOtherType =
    {""_L1,                  noBand, 300,   0,   Standard,  true,  kOneBand,          "432 MHz"_L1};
// clang-format on

}  // namespace

const ContestType& contestType(KnownContestType type) {
    return kTypes[size_t(type)];
}

const ContestType& contestTypeOf(const QString& text) {
    for (const ContestType& type : kTypes) {
        if (text == type.text) return type;
    }
    if (text.startsWith(QLatin1String("Giga"))) return contestType(K::Gigatesti);
    return kOtherType;
}

QStringList contestTypeTexts() {
    QStringList texts;
    for (const ContestType& type : kTypes) texts.append(type.text);
    return texts;
}
