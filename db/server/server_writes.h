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

    // With `totals`, the contest's totals are recomputed in the same transaction (a single
    // store; a pass over many rows has them recomputed once, when it stores the contest).
    void storeQso(bool totals);
    void deleteQso(bool totals);
    // `totalsFresh`: the server recomputed the totals with the last QSO row already, so a
    // change of the total fields alone is not sent.
    void storeContest(bool totalsFresh);
    void deleteContest();

    // The contest's totals recomputed from its rows on the server, in the transaction open.
    void recomputeTotals(double contest);

  private:
    pg::Connection& c_;
    TKisadata& data_;
};

// Takes the next change number, and with it the turn to write: the counter's row stays locked
// until the transaction ends.
qint64 takeChangeNumber(pg::Connection& c);
// Notes that change `id` touched a QSO row (or, with an empty `qso`, a contest record) and tells
// it on the channel.
void noteChange(pg::Connection& c, qint64 id, double contest, const QVariant& qso);

// The channel of a contest's QSO rows, and that of the contest records.
QByteArray qsoChannel(double contest);
inline constexpr const char* contestChannel = "tuiskuri_kisat";

}  // namespace shared
