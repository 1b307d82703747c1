/*
 * Holds the rules that set the award applications apart: the title, the rows to select, how they
 * are grouped into lines, the points and the warning, each chosen from the Award value alone.
 */
#include "db/awards.h"

#include "db/filters.h"
#include "geo/locator.h"

namespace awards {

namespace {

// The lines a square award needs before its application stops warning.
int squaresNeeded(Award award) {
    return award == Award::Vhf144 ? 15 : 5;
}

}  // namespace

QString nameOf(Award award) {
    switch (award) {
        case Award::Vhf144:
            return QStringLiteral("OHA VHF 144");
        case Award::Uhf432:
            return QStringLiteral("OHA UHF 432");
        case Award::Distance:
            break;
    }
    return QStringLiteral("OHA VHF");
}

QsoSelection::Choice selectionOf(Award award) {
    // The index goes with the field of groupingOf, so the rows that make one line come together.
    return {.allContests = true,
            .index = award == Award::Distance ? QStringLiteral("call") : QStringLiteral("loka"),
            .fieldOrder = {},
            .filter = award == Award::Uhf432 ? filters::qsltuhf() : filters::qslt()};
}

Grouping groupingOf(Award award) {
    if (award == Award::Distance) return {QStringLiteral("Kutsu"), 0};
    return {QStringLiteral("Qra"), 4};
}

bool scoresDistance(Award award) {
    return award == Award::Distance;
}

int distancePoints(double qrbKm) {
    // Rounding comes before the division: 9.5 km becomes 10 and earns 1 point, while 9.4 km
    // becomes 9 and earns 0.
    return geo::roundHalfEven(qrbKm) / 10;
}

QString warningAfter(Award award, int lines) {
    if (award == Award::Distance || lines >= squaresNeeded(award)) return {};
    return QStringLiteral("EI RIITTÄVÄSTI RUUTUJA AWARDIA VARTEN!");
}

}  // namespace awards
