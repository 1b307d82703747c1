#pragma once

class TKisadata;
namespace pg {
class Connection;
}

namespace shared {

// Copies contest `number` of the data module's own tables, with its QSO rows, to the server in
// one transaction, so that a log prepared offline becomes the shared one; the positions on the
// server hear of it. Refused (tbl::EngineError) when the data module has no such contest or the
// server has one already. Returns the number of QSO rows copied.
int pushContest(TKisadata& data, pg::Connection& c, double number);

// Copies contest `number` of the server, with its QSO rows, into the data module's tables in one
// transaction. Refused when the server has no such contest or the tables have one already.
int pullContest(TKisadata& data, pg::Connection& c, double number);

}  // namespace shared
