#include "app/entry/token_classifier.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace entry {

// Readable failures: every field that the line set, with its text in quotes.
void PrintTo(const Echo& echo, std::ostream* os) {
    const auto field = [os](const char* name, const std::optional<QString>& value) {
        if (value) *os << ' ' << name << "=\"" << value->toStdString() << '"';
    };
    *os << '{';
    field("call", echo.call);
    field("date", echo.date);
    field("time", echo.time);
    field("sent", echo.sent);
    field("received", echo.received);
    field("municipality", echo.municipality);
    field("locator", echo.locator);
    field("mode", echo.mode);
    if (echo.qslToggles != 0) *os << " qslToggles=" << echo.qslToggles;
    *os << " }";
}

}  // namespace entry

namespace {

using entry::classifyLine;
using entry::Echo;
using entry::splitTokens;

std::optional<QString> s(const char* text) {
    return QString::fromUtf8(text);
}

struct LineCase {
    const char* line;
    Echo expected;
};

TEST(entryClassifyLine, SetsTheEchoFieldsTheTokensName) {
    const LineCase cases[] = {
        // The field's hint, typed in lower case.
        {"oh9qzx kp14ra 599s 599 640o",
         {.call = s("OH9QZX"),
          .sent = s("599"),
          .received = s("599"),
          .municipality = s("640"),
          .locator = s("KP14RA")}},
        {"OH9QZX KP14RA 599S 599 640O",
         {.call = s("OH9QZX"),
          .sent = s("599"),
          .received = s("599"),
          .municipality = s("640"),
          .locator = s("KP14RA")}},

        // Calls of every length that has a rule for them.
        {"OH2A", {.call = s("OH2A")}},
        {"OH2AB", {.call = s("OH2AB")}},
        {"OH9QZX", {.call = s("OH9QZX")}},
        {"OH9QZX/P", {.call = s("OH9QZX/P")}},
        {"OH/DL1ABC", {.call = s("OH/DL1ABC")}},

        // A call ending in S is a received report; only six characters also make it the call.
        {"OH2S", {.received = s("OH2")}},
        {"OH2AS", {.received = s("OH2A")}},
        {"OH2ABS", {.call = s("OH2ABS"), .received = s("OH2AB")}},
        {"OH2ABCS", {.received = s("OH2ABC")}},
        {"OH9QZX/S", {.received = s("OH9QZX/")}},
        // Six characters ending in S with digits at 3 and 4: locator and received report.
        {"KP14RS", {.received = s("KP14R"), .locator = s("KP14RS")}},

        // Locators: six characters with digits at 3 and 4.
        {"KP14RA", {.locator = s("KP14RA")}},
        {"kp14ra", {.locator = s("KP14RA")}},
        {"JO65HP", {.locator = s("JO65HP")}},

        // Time needs ":" and five characters; four digits without a suffix are used up unread.
        {"14:05", {.time = s("14:05")}},
        {"1405", {}},
        {"1234", {}},
        {"5999", {}},
        {"12AB", {}},  // two leading digits: rule 1 uses it up, so it is no four-character call

        // Date: more than six characters with ".".
        {"24.12.2001", {.date = s("24.12.2001")}},
        {"1.1.2024", {.date = s("1.1.2024")}},

        // Sent reports: bare two or three characters, or the aurora suffix A.
        {"59", {.sent = s("59")}},
        {"599", {.sent = s("599")}},
        {"59A", {.sent = s("59A")}},
        {"599A", {.sent = s("599A")}},
        {"599a", {.sent = s("599A")}},
        {"091", {.sent = s("091")}},
        {"519", {.sent = s("519")}},
        {"QQ", {.sent = s("QQ")}},
        {"640", {}},  // first digit above 5
        {"699", {}},
        {"5NN", {}},

        // Received reports: the suffix S; a lone S empties the report.
        {"59S", {.received = s("59")}},
        {"599S", {.received = s("599")}},
        {"S", {.received = s("")}},
        {"599S S", {.received = s("")}},

        // Municipality: three digits and the suffix O.
        {"640O", {.municipality = s("640")}},
        {"091O", {.municipality = s("091")}},
        {"091o", {.municipality = s("091")}},

        // The QSL toggle reacts to the one-letter token Q only.
        {"Q", {.qslToggles = 1}},
        {"q", {.qslToggles = 1}},
        {"Q Q", {.qslToggles = 2}},
        {"Q  Q", {.qslToggles = 2}},
        {"X", {}},

        // Mode tokens: no sent report, and the line goes on after SSB.
        {"FM", {.mode = s("FM")}},
        {"CW", {.mode = s("CW")}},
        {"cw", {.mode = s("CW")}},
        {"SSB", {.mode = s("SSB")}},
        {"SSB OH2BB 599 Q",
         {.call = s("OH2BB"), .sent = s("599"), .mode = s("SSB"), .qslToggles = 1}},
        {"CW SSB FM", {.mode = s("FM")}},

        // A later token of a kind replaces an earlier one.
        {"OH1AA OH2BB", {.call = s("OH2BB")}},
        {"OH1AA KP14RA OH9QZX/P", {.call = s("OH9QZX/P"), .locator = s("KP14RA")}},
        {"OH2ABS OH1AA", {.call = s("OH1AA"), .received = s("OH2AB")}},
        {"KP14RA KP20LE", {.locator = s("KP20LE")}},
        {"59 599A", {.sent = s("599A")}},
        {"599S 59S", {.received = s("59")}},
        {"12:00 14:05", {.time = s("14:05")}},

        // Ten positions are read, the eleventh is not; empty tokens take positions too.
        {"59 59 59 59 59 59 59 59 59 OH1AA OH2BB", {.call = s("OH1AA"), .sent = s("59")}},
        {"59         OH2BB", {.call = s("OH2BB"), .sent = s("59")}},  // 9 blanks: 10th
        {"59          OH2BB", {.sent = s("59")}},                     // 10 blanks: 11th
        {"Q Q Q Q Q Q Q Q Q Q Q Q", {.qslToggles = 10}},

        // Nothing to read.
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(classifyLine(QString::fromUtf8(c.line)), c.expected);
    }
}

struct SplitCase {
    const char* line;
    QStringList expected;
};

TEST(entrySplitTokens, CutsAtEveryBlankAndKeepsTenPositions) {
    const SplitCase cases[] = {
        {"", {}},
        {"oh9qzx kp14ra", {"OH9QZX", "KP14RA"}},
        {"oh2/p 24.12.2001 14:05", {"OH2/P", "24.12.2001", "14:05"}},
        {"A  B", {"A", "", "B"}},
        {" A", {"", "A"}},
        {"A ", {"A"}},
        {"A  ", {"A", ""}},
        {" ", {""}},
        {"1 2 3 4 5 6 7 8 9 10 11 12", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"          ", {"", "", "", "", "", "", "", "", "", ""}},  // ten blanks, ten tokens
        {"            x", {"", "", "", "", "", "", "", "", "", ""}},
        {"1 2 3 4 5 6 7 8 9  10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", ""}},
        // Only a to z are folded; a tab is no blank.
        {"äö åb", {"äö", "åB"}},
        {"a\tb", {"A\tB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(splitTokens(QString::fromUtf8(c.line)), c.expected);
    }
}

}  // namespace
