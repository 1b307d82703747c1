#pragma once

#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/server/pg.h"

namespace pg {

// A connection that keeps itself up: made without blocking (the socket in a notifier of the
// thread's event loop), made again a second after it broke, and telling of the notifications
// that arrive. Lives in the thread whose event loop runs it.
class Link {
  public:
    Link(QStringList keywords, QStringList values);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // The connection, or none while the server is away.
    Connection* connection() const { return conn_.get(); }
    bool up() const { return conn_ && conn_->ok(); }
    // Connects and waits (the start of the program); on failure the link tries again by itself.
    void connectNow();
    // Whoever found the connection broken says so: it is dropped and made again later.
    void broken();
    // Reads notifications that the client library took in during a query.
    void readPending();
    // Why the last attempt failed.
    const QString& failure() const { return failure_; }

    std::function<void(Connection&)> onConnected;  // made: listen, catch up (may throw)
    std::function<void()> onLost;
    std::function<void(const QStringList& channels)> onNotified;

  private:
    void scheduleAttempt();
    void startAttempt();
    void pollAttempt();
    void watch(bool forWriting);
    void made(pg_conn* conn);

    QStringList keywords_, values_;
    std::unique_ptr<Connection> conn_;
    pg_conn* attempt_ = nullptr;
    std::unique_ptr<QSocketNotifier> attemptNotifier_;
    std::unique_ptr<QSocketNotifier> readNotifier_;
    QTimer retry_;
    QString failure_;
    bool wasUp_ = false;
};

}  // namespace pg
