#include "db/server/server_totals.h"

#include "db/contest_type.h"
#include "db/server/server_values.h"
#include "platform/server/pg.h"

namespace shared {

namespace {

// The rows grouped by what their points and marks depend on: duplicate, distance, band and
// municipality, with the number of rows, of new squares, and the first QSO number of the group.
const char* const groupsQuery = R"sql(
SELECT ("Tupla" = 'D')::int, "Qrb", "Band", "Ohc", count(*)::float8,
       count(*) FILTER (WHERE "Uusi" = 'N')::float8, min("Kusonumero")
  FROM kisarivi.kisarivi WHERE "Kisanumero" = $1 GROUP BY 1, 2, 3, 4
)sql";

// The contest's type, and the call of the row that names the longest distance.
const char* const typeAndCallQuery = R"sql(
SELECT (SELECT "Tyyppi" FROM kisa.kisa WHERE "Kisanumero" = $1),
       (SELECT "Kutsu" FROM kisarivi.kisarivi WHERE "Kisanumero" = $1 AND "Kusonumero" = $2),
       EXISTS (SELECT 1 FROM kisa.kisa WHERE "Kisanumero" = $1)
)sql";

scoring::QsoScore scoreOf(const pg::Result& r, int row) {
    return {r.is(row, 0, "1"), !r.isNull(row, 1), r.number(row, 1), r.number(row, 2)};
}

// The group of the first row at the longest distance (the station that the totals name), or -1.
int bestGroup(const pg::Result& groups) {
    int best = -1;
    for (int row = 0; row < groups.rows(); ++row) {
        if (groups.isNull(row, 1)) continue;
        const double qrb = groups.number(row, 1), first = groups.number(row, 6);
        if (best < 0 || qrb > groups.number(best, 1) ||
            (qrb == groups.number(best, 1) && first < groups.number(best, 6))) {
            best = row;
        }
    }
    return best;
}

}  // namespace

// The counter is fed what the rows would feed it, group by group: first the row at the longest
// distance (the first of them, so that it names the station), then the other rows of each group,
// and each municipality and each new square as rows that score nothing else.
std::optional<scoring::Totals> serverTotals(pg::Connection& c, double contest) {
    const pg::Result groups = c.exec(groupsQuery, {numberText(contest)});
    const int best = bestGroup(groups);
    const pg::Result named =
        c.exec(typeAndCallQuery,
               {numberText(contest), best < 0 ? pg::Param() : pg::Param(groups.text(best, 6))});
    if (!named.is(0, 2, "t")) return std::nullopt;
    scoring::TotalsCounter counter(contestTypeOf(QString::fromUtf8(named.text(0, 0))));
    if (best >= 0)
        counter.add(scoreOf(groups, best), 0, false, QString::fromUtf8(named.text(0, 1)));
    const scoring::QsoScore nothing{.duplicate = true};
    for (int row = 0; row < groups.rows(); ++row) {
        const scoring::QsoScore score = scoreOf(groups, row);
        const int rows = int(groups.number(row, 4)) - (row == best ? 1 : 0);
        for (int i = 0; i < rows; ++i) counter.add(score, 0, false, QString());
        counter.add(nothing, groups.number(row, 3), false, QString());
        for (int i = 0; i < int(groups.number(row, 5)); ++i) counter.add(nothing, 0, true, {});
    }
    return counter.result();
}

}  // namespace shared
