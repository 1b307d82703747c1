#pragma once

#include <optional>

#include "db/scoring.h"

namespace pg {
class Connection;
}

namespace shared {

// The totals of a contest from its QSO rows on the server, in the transaction open; none when
// the server has no such contest. The rows are summed on the server into the groups that the
// scoring tells apart, so that a contest of thousands of rows sends back a few hundred.
std::optional<scoring::Totals> serverTotals(pg::Connection& c, double contest);

}  // namespace shared
