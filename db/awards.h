#pragma once

#include <QString>

#include "db/qso_selection.h"

// The rules of the OHA award applications: which QSOs each award lists, how its lines are grouped,
// the distance points of "OHA VHF" and when a square award has too few squares.
namespace awards {

enum class Award {
    Vhf144,    // "OHA VHF 144": squares worked on 144 MHz
    Uhf432,    // "OHA UHF 432": squares worked on 433 MHz
    Distance,  // "OHA VHF": stations worked on 144 MHz, with distance points
};

// "OHA VHF 144", "OHA UHF 432" or "OHA VHF".
QString nameOf(Award award);

// The QSOs of every contest whose QSL card has been received (a QSL state that begins with "S")
// and that have a locator, on 144 MHz (433 MHz for "OHA UHF 432"); ordered by locator for the
// square awards and by call sign for "OHA VHF".
QsoSelection::Choice selectionOf(Award award);

// What makes a line of the application: the first row of each square (the locator's first four
// characters) or of each call sign.
struct Grouping {
    QString field;
    int length = 0;  // characters compared; 0: the whole text
};
Grouping groupingOf(Award award);

// Whether the lines earn distance points ("OHA VHF" only).
bool scoresDistance(Award award);
// A QSO's points: the distance rounded to whole kilometres, halves to the even number, then
// divided by 10 with the remainder dropped (245.6 km: 24).
int distancePoints(double qrbKm);

// The footer's warning with this many lines printed so far: empty once a square award has more
// than 14 lines (144 MHz) or more than 4 (433 MHz); "OHA VHF" never warns.
QString warningAfter(Award award, int lines);

}  // namespace awards
