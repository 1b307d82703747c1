/*
 * Keeps one PostgreSQL connection alive from the event loop. A retry timer starts a non-blocking
 * attempt, a socket notifier drives it through libpq's polling, and the finished attempt becomes
 * the connection, whose socket a second notifier then watches for incoming data. A failure at any
 * step arms the timer again. The blocking connect at the start bypasses the polling but ends in
 * the same hand-over.
 */
#include "platform/server/pg_link.h"

#include "platform/server/libpq.h"

namespace pg {

Link::Link(QStringList keywords, QStringList values)
    : keywords_(std::move(keywords)), values_(std::move(values)) {
    retry_.setSingleShot(true);
    retry_.setInterval(1000);
    QObject::connect(&retry_, &QTimer::timeout, [this] { startAttempt(); });
}

Link::~Link() {
    // The notifiers go first, since PQfinish closes the socket that the attempt's notifier
    // watches.
    attemptNotifier_.reset();
    readNotifier_.reset();
    if (attempt_) libpq().PQfinish(attempt_);
}

void Link::connectNow() {
    try {
        conn_ = Connection::open(keywords_, values_);
    } catch (const ServerError& e) {
        failure_ = e.message();
        scheduleAttempt();
        return;
    }
    made(nullptr);
}

void Link::broken() {
    if (!conn_) return;
    readNotifier_.reset();
    conn_.reset();
    if (wasUp_ && onLost) onLost();
    wasUp_ = false;
    scheduleAttempt();
}

void Link::scheduleAttempt() {
    // A running attempt or a ticking timer is left alone; starting the timer again would put the
    // attempt off by another second.
    if (!attempt_ && !retry_.isActive()) retry_.start();
}

void Link::startAttempt() {
    const ConnectParams p(keywords_, values_);
    try {
        attempt_ = libpq().PQconnectStartParams(p.keywords.data(), p.values.data(), 1);
    } catch (const ServerError& e) {  // no client library: said as a failed attempt
        failure_ = e.message();
        scheduleAttempt();
        return;
    }
    if (!attempt_ || libpq().PQstatus(attempt_) == CONNECTION_BAD) {
        failure_ = connectionFailure(attempt_);
        libpq().PQfinish(attempt_);
        attempt_ = nullptr;
        scheduleAttempt();
        return;
    }
    // libpq wants a fresh attempt treated as if the last poll had asked for writing, so the first
    // wait is for a writable socket.
    watch(true);
}

void Link::watch(bool forWriting) {
    // A new notifier for each step, because libpq may change sockets between polls, for example
    // when it moves on to another address.
    attemptNotifier_ = std::make_unique<QSocketNotifier>(
        libpq().PQsocket(attempt_), forWriting ? QSocketNotifier::Write : QSocketNotifier::Read);
    QObject::connect(attemptNotifier_.get(), &QSocketNotifier::activated,
                     [this] { pollAttempt(); });
}

void Link::pollAttempt() {
    switch (libpq().PQconnectPoll(attempt_)) {
        case PGRES_POLLING_WRITING:
            watch(true);
            return;
        case PGRES_POLLING_READING:
            watch(false);
            return;
        case PGRES_POLLING_OK: {
            pg_conn* conn = attempt_;
            // Cleared before made(), whose failure path calls scheduleAttempt(), which does
            // nothing while an attempt is set.
            attempt_ = nullptr;
            attemptNotifier_.reset();
            made(conn);
            return;
        }
        default:
            failure_ = connectionFailure(attempt_);
            attemptNotifier_.reset();
            libpq().PQfinish(attempt_);
            attempt_ = nullptr;
            scheduleAttempt();
    }
}

void Link::made(pg_conn* conn) {
    if (conn) conn_ = std::make_unique<Connection>(conn);
    try {
        if (onConnected) onConnected(*conn_);
    } catch (const ServerError& e) {
        failure_ = e.message();
        conn_.reset();
        scheduleAttempt();
        return;
    }
    // Set only after onConnected returned without throwing: a connection that fails there is
    // retried without an onLost.
    wasUp_ = true;
    readNotifier_ = std::make_unique<QSocketNotifier>(conn_->socket(), QSocketNotifier::Read);
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, [this] { readPending(); });
}

void Link::readPending() {
    if (!conn_) return;
    QStringList channels;
    if (!conn_->readNotifications(channels)) {
        broken();
        return;
    }
    if (!channels.isEmpty() && onNotified) onNotified(channels);
}

}  // namespace pg
