#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The free-form entry line of the logging window: the operator types what is known about a QSO in
// any order, separated by blanks, and Enter copies each recognised token into an echo field. This
// is the reading of the line only, free of windows and tables; the window applies the result to
// its echo fields (which fires their change events) and to the QSL marker.
namespace entry {

// Upper-case (a-z only) and cut the line into tokens. Every blank ends a token, so two blanks in a
// row give an empty token and a leading blank gives an empty first token; the last character ends
// the last token, so one trailing blank adds nothing. An empty line gives no tokens. At most ten
// tokens, empty ones included: whatever follows the tenth is dropped.
QStringList splitTokens(const QString& line);

// What one line sets. std::nullopt: no token of the line was of that kind, so the echo field keeps
// what it had. An engaged empty string is a real value: a lone "S" empties the received report.
// Within a line a later token of a kind replaces an earlier one.
struct Echo {
    std::optional<QString> call{};          // "Kutsu"
    std::optional<QString> date{};          // "Pvm", as typed: the caller reads it as d.M.yyyy
    std::optional<QString> time{};          // "UTC", as typed: 14:05 is read as 14:05:00 later
    std::optional<QString> sent{};          // "Rsta", aurora suffix "A" kept (599A)
    std::optional<QString> received{};      // "Rsts", suffix "S" dropped
    std::optional<QString> municipality{};  // "OHC", three digits, suffix "O" dropped
    std::optional<QString> locator{};       // "QRA"
    std::optional<QString> mode{};          // "FM", "CW" or "SSB" when a mode token was read
    int qslToggles = 0;  // how many "Q" tokens: the caller toggles that many times

    friend bool operator==(const Echo&, const Echo&) = default;
};

// Split the line and classify its ten token positions in order. The rules, tried on each token in
// this order ("last" is the last character, a digit is 0 to 9):
//
//   1.  length 4, characters 1 and 2 digits: last "A" sets sent to the whole token (599A), last
//       "S" sets received to characters 1-3, last "O" sets municipality to characters 1-3. The
//       token is used up whatever its last character, so 1234 and 5999 are ignored.
//   1b. other length 4: last "S" sets received to characters 1-3; otherwise a call (OH2A).
//   2.  length 6: characters 3 and 4 digits make a locator (KP14RA); otherwise a call (OH9QZX).
//   3.  "Q": one QSL toggle.
//   4.  last "S": received := the token without its "S", and the token is used up. So a call
//       ending in "S" is a received report; with six characters it is also the call (rule 2).
//   5.  length 5: with ":" a time (14:05); otherwise a call.
//   6.  length 2: "FM" and "CW" are modes; anything else is a sent report (59, also QQ).
//   7.  length 3: "SSB" is a mode; last "A" is a sent report (59A); a first character 0-5 and two
//       more digits a sent report (599, 091). 640 is ignored: municipalities need the "O".
//   8.  longer than 6: with "." a date (24.12.2001); otherwise a call (OH9QZX/P).
//
// A token no rule takes is ignored without a message, and so are the empty ones.
Echo classifyLine(const QString& line);

}  // namespace entry
