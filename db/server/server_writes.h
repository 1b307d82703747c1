#pragma once

#include <QStringList>

namespace pg {
class Connection;
}
namespace tbl {
class Table;
}
class TKisadata;

namespace shared {

// Writes of one position into the shared tables, each in one transaction of its own that first
// locks the change counter: the writers of all positions take their turns, a QSO number or a
// contest number is taken inside the insert's transaction, and the changes are numbered in the
// order they are committed. Every change is noted in the change log and told on the contest's
// channel. The record being stored is the table's edit buffer; a number that the server gives
// is written into it, so that the row is stored here as on the server.
class ServerWrites {
  public:
    ServerWrites(pg::Connection& c, TKisadata& data) : c_(c), data_(data) {}

    void storeQso();
    void deleteQso();
    void storeContest();
    void deleteContest();

    // The contest's totals recomputed from its rows on the server, in the transaction open.
    void recomputeTotals(double contest);

  private:
    qint64 nextChange();
    void noteChange(qint64 id, double contest, const QVariant& qso);

    pg::Connection& c_;
    TKisadata& data_;
};

// The channel of a contest's QSO rows, and that of the contest records.
QByteArray qsoChannel(double contest);
inline constexpr const char* contestChannel = "tuiskuri_kisat";

}  // namespace shared
