/*
 * Puts each contest type text through the same steps and compares what the logbook shows with a
 * table of expected rules. Four tests loop over that table: each turn begins a new contest with
 * the text, enters a row or two and reads the fields, the totals, the beeps or the result of
 * logging. The last test needs no logbook: it ties the enumerated known types to their texts and
 * to the order in which the texts are listed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "db/contest_type.h"
#include "db/logging.h"
#include "logbook.h"

namespace {

// What a contest type does to the rows and the totals. The type field takes typed text, so the
// table holds, beside the eight types, texts outside them: one beginning with "Giga", the same
// in small letters, another name and no type at all (an imported log without a band).
struct TypeRules {
    const char* type;
    // Empty means that the band of a new row stays null, which is not the same as a band of 0.
    std::optional<double> newQsoBand;
    int pointsPerSquare;
    int pointsPerMunicipality;
    int factorAt10GHz;
    // Governs both the "D" mark and the refusal in logQso. The beep does not depend on it.
    bool marksDuplicates;
};

// The unknown names show the fallback: no band, 300 a square, factor 4, duplicates marked.
// "Gigakisa 10 GHz" differs from it only by its 100 a square, which "gigatesti" does not get.
const TypeRules kRules[] = {
    {"1,3 GHz-testi", std::nullopt, 100, 0, 4, true},
    {"50 MHz testi", 50, 500, 0, 4, true},
    {"Gigatesti (2GHz-)", std::nullopt, 100, 0, 4, true},
    {"Mikroaaltotesti", std::nullopt, 100, 0, 5, true},
    {"UHF-testi", 433, 300, 0, 4, true},
    {"UHF-torstaitesti", 433, 300, 100, 4, true},
    {"Vakioloki", std::nullopt, 300, 0, 4, false},
    {"VHF-testi", 144, 500, 0, 4, true},
    {"Gigakisa 10 GHz", std::nullopt, 100, 0, 4, true},
    {"gigatesti", std::nullopt, 300, 0, 4, true},
    {"Kerhotesti", std::nullopt, 300, 0, 4, true},
    {"", std::nullopt, 300, 0, 4, true},
};

// A band the repeats can be on in every type.
double bandOf(const TypeRules& rules) {
    return rules.newQsoBand.value_or(1296);
}

using ContestTypes = Logbook;

TEST_F(ContestTypes, GiveTheBandOfANewQso) {
    for (const TypeRules& rules : kRules) {
        SCOPED_TRACE(rules.type);
        newContest(rules.type);
        data->Table2.append();
        if (rules.newQsoBand) {
            EXPECT_EQ(data->Table2Band->asFloat(), *rules.newQsoBand);
        } else {
            EXPECT_TRUE(data->Table2Band->isNull());
        }
        // Drops the unposted row, so that the next turn starts its contest with no row half
        // entered.
        data->Table2.cancel();
    }
}

TEST_F(ContestTypes, ScoreTheSquareTheMunicipalityAndTheBand) {
    for (const TypeRules& rules : kRules) {
        SCOPED_TRACE(rules.type);
        newContest(rules.type);
        data->Table2.append();
        data->Table2Kutsu->setAsString("OH1A");
        data->Table2.edit();
        data->Table2Band->setAsFloat(10000);
        data->Table2Qra->setAsString("KP21LE");
        data->Table2Qrb->setAsFloat(100);
        data->Table2Ohc->setAsFloat(91);
        data->Table2.post();
        // For "UHF-torstaitesti" this is 100 * 4 = 400, and the total 400 + 300 + 100 = 800.
        const double qsoPoints = 100.0 * rules.factorAt10GHz;
        EXPECT_EQ(data->Table2Pist->asFloat(), qsoPoints);
        EXPECT_EQ(total(data->Table1Ruutuja), 1);
        EXPECT_EQ(total(data->Table1Kuntia), 1);
        EXPECT_EQ(total(data->Table1Ruutupoints), rules.pointsPerSquare);
        EXPECT_EQ(total(data->Table1Kuntapoints), rules.pointsPerMunicipality);
        EXPECT_EQ(total(data->Table1Totalpoints),
                  qsoPoints + rules.pointsPerSquare + rules.pointsPerMunicipality);
    }
}

TEST_F(ContestTypes, MarkARepeatedCallAsDuplicateOutsideTheStandardLog) {
    for (const TypeRules& rules : kRules) {
        SCOPED_TRACE(rules.type);
        newContest(rules.type);
        // The count runs on through the whole test, so each type has to start from zero.
        beeps = 0;
        qso("OH1A", "", bandOf(rules));
        qso("OH1A", "", bandOf(rules));
        EXPECT_EQ(beeps, 1) << "a repeat is beeped in every type";
        EXPECT_EQ(data->Table2Tupla->asString(), rules.marksDuplicates ? "D" : "");
    }
}

TEST_F(ContestTypes, RefuseToLogARepeatOutsideTheStandardLog) {
    for (const TypeRules& rules : kRules) {
        SCOPED_TRACE(rules.type);
        newContest(rules.type);
        qso("OH1A", "", bandOf(rules));  // the next row takes its band
        EXPECT_EQ(logQso(*data, PendingQso{"OH1A", "", "", "", "59", "59", "", "KP20AA"}),
                  rules.marksDuplicates ? LogResult::Duplicate : LogResult::Stored);
    }
}

// The readers name the types they read by these.
TEST(ContestType, EachKnownTypeIsTheRowOfItsText) {
    using K = KnownContestType;
    const std::pair<K, const char*> types[] = {
        {K::Ghz13Testi, "1,3 GHz-testi"},    {K::Mhz50Testi, "50 MHz testi"},
        {K::Gigatesti, "Gigatesti (2GHz-)"}, {K::Mikroaaltotesti, "Mikroaaltotesti"},
        {K::UhfTesti, "UHF-testi"},          {K::UhfTorstaitesti, "UHF-torstaitesti"},
        {K::Vakioloki, "Vakioloki"},         {K::VhfTesti, "VHF-testi"},
    };
    QStringList texts;
    for (const auto& [type, text] : types) {
        EXPECT_EQ(contestType(type).text, QLatin1String(text));
        // Addresses are compared, not contents: both lookups must return the same row, not an
        // equal copy.
        EXPECT_EQ(&contestTypeOf(text), &contestType(type)) << text;
        texts << text;
    }
    // The order counts here: the table above must list the types as contestTypeTexts() does.
    EXPECT_EQ(contestTypeTexts(), texts);
}

}  // namespace
