/*
 * Ties the program's two tables to the shared server in both directions. Outward, hooks on the
 * tables' BeforePost and BeforeDelete events send a record through ServerWrites ahead of the local
 * store. Inward, a notification starts a timer, and catchUp() fetches what came after lastSeen_
 * and applies it to the local replica in one transaction. The flag applying_ keeps the two apart,
 * so that rows coming in are not sent out again.
 */
#include "db/server/shared_log.h"

#include <QDir>
#include <QFile>
#include <utility>

#include "db/kisadata.h"
#include "db/server/fetched.h"
#include "db/server/replica_rows.h"
#include "db/server/server_schema.h"
#include "db/server/server_writes.h"

namespace shared {

namespace {

QString offlineText(const QString& why) {
    return QStringLiteral(
               "Ei yhteyttä palvelimeen: tietoja ei tallennettu. Kirjoitetut tiedot "
               "säilyvät; tallenna uudelleen, kun yhteys on palannut.\n\n%1")
        .arg(why);
}

// Sets a flag for the life of the guard.
class Raised {
  public:
    // The guard does not count: with two on the same flag, the inner one would clear it for the
    // outer. The destructor clears it on an exception too.
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

  private:
    bool& flag_;
};

}  // namespace

// The events of the tables as they were before the log attached, put back when it goes.
struct SharedLog::SavedHooks {
    tbl::Table::Event contestPost, contestDelete, qsoPost, qsoDelete;
};

SharedLog::SharedLog(TKisadata& data, const pg::ServerAddress& address)
    : data_(data), link_(address.keywords(), address.values()), saved_(new SavedHooks) {
    later_.setSingleShot(true);
    QObject::connect(&later_, &QTimer::timeout, [this] { catchUp(); });
    link_.onConnected = [this](pg::Connection& c) { connected(c); };
    link_.onLost = [this] {
        // LISTEN belongs to the session and is lost with it; -1 makes listenToContest() ask again
        // on the next connection.
        listened_ = -1;
        if (onConnectionChanged) onConnectionChanged(false);
    };
    // Restarting the single-shot timer folds a burst of notices into one catch-up, which runs from
    // the event loop and not inside the write that may have read them.
    link_.onNotified = [this](const QStringList&) { later_.start(0); };
    // The hooks and callbacks are in place before connectNow(), so that a connection made at once
    // finds them.
    installHooks();
    contestMoves_ = data_.Table1.addListener([this](tbl::Change, int) { listenToContest(); });
    link_.connectNow();
}

SharedLog::~SharedLog() {
    data_.Table1.BeforePost = saved_->contestPost;
    data_.Table1.BeforeDelete = saved_->contestDelete;
    data_.Table2.BeforePost = saved_->qsoPost;
    data_.Table2.BeforeDelete = saved_->qsoDelete;
}

QString SharedLog::prepareReplica(const QString& directory, const pg::ServerAddress& address) {
    const QDir dir(directory);
    const QString folder = dir.filePath(address.cacheFolder());
    if (!QDir().mkpath(folder)) {
        throw tbl::EngineError(
            QStringLiteral("Palvelimen välimuistikansiota %1 ei voi tehdä").arg(folder));
    }
    for (const QString& file : TKisadata::tableFiles().mid(0, 2)) {
        const QString copy = QDir(folder).filePath(file);
        // An existing copy is kept, since it holds the records replicated earlier.
        if (QFile::exists(copy)) continue;
        if (!QFile::copy(dir.filePath(file), copy)) {
            throw TableOpenError(file, QStringLiteral("palvelimen välimuistiin %1 ei voi kopioida "
                                                      "tiedostoa")
                                           .arg(folder));
        }
        // QFile::copy() takes over the permissions of the source, so a write-protected table file
        // would otherwise give a replica that cannot be written.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return folder;
}

void SharedLog::installHooks() {
    tbl::Table& contests = data_.Table1;
    tbl::Table& qsos = data_.Table2;
    *saved_ = {contests.BeforePost, contests.BeforeDelete, qsos.BeforePost, qsos.BeforeDelete};
    // The program's own events run first: deleting a contest deletes its rows, one by one.
    const auto chain = [this](tbl::Table::Event before, std::function<void(ServerWrites&)> work) {
        return [this, before, work](tbl::Table& t) {
            if (before) before(t);
            // An exception from write() passes out through the table's event, ahead of the local
            // store.
            if (!applying_) write(work);
        };
    };
    // A single store of a QSO row brings the totals along; the contest's store that follows it
    // with the same totals then needs no turn on the server.
    const auto qsoWork = [this](void (ServerWrites::*store)(bool)) {
        return [this, store](ServerWrites& w) {
            const bool totals = !data_.inRowPass();
            (w.*store)(totals);
            // Reached only when the store went through. In a pass over many rows it becomes false,
            // so the contest's store that ends the pass has the totals recomputed.
            totalsFresh_ = totals;
        };
    };
    contests.BeforePost = chain(saved_->contestPost, [this](ServerWrites& w) {
        // Taken and cleared in one step: the mark serves a single contest store, even one that
        // fails.
        const bool fresh = std::exchange(totalsFresh_, false);
        w.storeContest(fresh);
    });
    contests.BeforeDelete =
        chain(saved_->contestDelete, [](ServerWrites& w) { w.deleteContest(); });
    qsos.BeforePost = chain(saved_->qsoPost, qsoWork(&ServerWrites::storeQso));
    qsos.BeforeDelete = chain(saved_->qsoDelete, qsoWork(&ServerWrites::deleteQso));
}

void SharedLog::write(const std::function<void(ServerWrites&)>& work) {
    if (!link_.up()) throw pg::ServerError(offlineText(link_.failure()));
    pg::Connection& c = *link_.connection();
    try {
        ServerWrites writes(c, data_);
        work(writes);
    } catch (const pg::ServerError& e) {
        // A good connection means that the server refused this write, and its own message goes on.
        // Otherwise the link is marked broken and the operator gets the offline text.
        if (c.ok()) throw;
        const QString why = e.message();
        link_.broken();
        throw pg::ServerError(offlineText(why));
    }
    // The notifications that came with the answers, this position's own among them.
    link_.readPending();
}

// The order matters: listening starts before the catch-up is set off, so a change committed in
// between is either in the fetch or announced by a notice.
void SharedLog::connected(pg::Connection& c) {
    setUpSession(c);
    createServerTables(c);
    c.run((QByteArray("LISTEN ") + c.identifier(contestChannel)).constData());
    listened_ = -1;
    listenToContest();
    if (onConnectionChanged) onConnectionChanged(true);
    later_.start(0);
}

void SharedLog::listenToContest() {
    if (!link_.up() || data_.Table1.isEmpty()) return;
    const double contest = data_.Table1Kisanumero->asFloat();
    // The table listener calls this on any change of the contest table, and most need no new
    // channel.
    if (contest == listened_) return;
    pg::Connection& c = *link_.connection();
    try {
        if (listened_ >= 0) {
            c.run((QByteArray("UNLISTEN ") + c.identifier(qsoChannel(listened_))).constData());
        }
        c.run((QByteArray("LISTEN ") + c.identifier(qsoChannel(contest))).constData());
        // Set after LISTEN has succeeded, so that a failure is tried again at the next move.
        listened_ = contest;
    } catch (const pg::ServerError&) {
        if (!c.ok()) link_.broken();
    }
}

// Rows are applied only between the operator's edits and the program's passes, never into them.
bool SharedLog::busy() const {
    return data_.Table1.editing() || data_.Table2.editing() || data_.inRowPass() ||
           data_.db.transactionDepth() > 0 || !data_.qsoViewIsNormal();
}

void SharedLog::catchUp() {
    if (!link_.up()) return;
    if (busy()) {
        // Tries again every 200 ms until the edit or pass is over; lastSeen_ stays, so nothing is
        // skipped.
        later_.start(200);
        return;
    }
    Fetched fetched;
    try {
        fetched = fetchChanges(*link_.connection(), lastSeen_, data_.Table1, data_.Table2);
    } catch (const pg::ServerError&) {
        if (!link_.connection()->ok()) link_.broken();
        return;
    }
    if (fetched.last == lastSeen_) return;
    const Raised applying(applying_);
    // With lastSeen_ at 40 and the log at 43, success moves it to 43 and a failure sets it to -1.
    lastSeen_ = apply(fetched) ? fetched.last : -1;
}

// One local transaction: a failure leaves the replica as it was, and the next catch-up reads
// everything again.
bool SharedLog::apply(const Fetched& fetched) {
    return data_.attempt([&] {
        tbl::Transaction t = data_.transaction();
        // Declared after the transaction, so it is destroyed first, also when an exception leaves
        // the block.
        ReplicaRows replica(data_);
        if (fetched.whole) {
            replica.replaceAll(fetched);
        } else {
            for (const Fetched::Record& r : fetched.qsos) replica.applyQso(r);
            for (const Fetched::Record& r : fetched.contests) replica.applyContest(r);
        }
        t.commit();
        // Inside attempt() as well, so a failure here also makes the next catch-up read
        // everything, though the rows are committed.
        replica.finish();
    });
}

}  // namespace shared
