#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/server/pg_link.h"
#include "platform/server/server_address.h"
#include "platform/table/subscription.h"

class TKisadata;

namespace shared {

struct Fetched;

// The contest and QSO tables of the data module kept as a replica of a shared log on a
// PostgreSQL server. The server holds the truth: a record stored at this position goes to the
// server first, in one transaction, and into the replica only when the server took it; when the
// server refuses or is away, the store is refused with a Finnish message and nothing changes.
// The changes of other positions arrive as notifications and are applied to the replica row by
// row, through the table objects, so the grid, the repeat check and the new-square marks follow.
// Lives in the thread of the data module, whose event loop runs it.
class SharedLog {
  public:
    // Attaches to the data module (whose contest tables are the replica of this server) and
    // connects, waiting at most a few seconds; without the server it works on the replica as
    // it is, refuses stores, and connects again by itself.
    SharedLog(TKisadata& data, const pg::ServerAddress& address);
    ~SharedLog();
    SharedLog(const SharedLog&) = delete;
    SharedLog& operator=(const SharedLog&) = delete;

    bool connected() const { return link_.up(); }
    // Told whenever the connection comes or goes.
    std::function<void(bool connected)> onConnectionChanged;
    // Brings the replica up to the server's latest change now, when nothing is being edited
    // here; otherwise a moment later.
    void catchUp();
    // The number of the server's last change that the replica holds; -1 before the first.
    qint64 lastSeen() const { return lastSeen_; }

    // The folder of the replica of this server in the working directory, made on first use
    // from the schema of the directory's own contest and QSO files.
    static QString prepareReplica(const QString& directory, const pg::ServerAddress& address);

  private:
    void installHooks();
    void write(const std::function<void(class ServerWrites&)>& work);
    void connected(pg::Connection& c);
    void listenToContest();
    bool busy() const;
    bool apply(const Fetched& fetched);

    TKisadata& data_;
    pg::Link link_;
    qint64 lastSeen_ = -1;
    double listened_ = -1;
    bool applying_ = false;
    bool totalsFresh_ = false;
    QTimer later_;
    tbl::Subscription contestMoves_;
    struct SavedHooks;
    std::unique_ptr<SavedHooks> saved_;
};

}  // namespace shared
