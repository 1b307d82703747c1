/*
 * Wraps the PostgreSQL client library in owning types and turns its failures into ServerError. A
 * Connection sends statements and hands back a Result, which holds the library's rows until it is
 * destroyed. Every library call goes through libpq(), so the first one may open the library, or
 * throw if it can't. ServerTransaction borrows its connection, which must therefore outlive it.
 */
#include "platform/server/pg.h"

#include "platform/server/libpq.h"

#include <cstdlib>
#include <cstring>

namespace pg {

namespace {

// The library ends its messages with a line break, which is trimmed off here.
QString serverText(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

}  // namespace

int Result::rows() const {
    return libpq().PQntuples(result_.get());
}

int Result::columns() const {
    return libpq().PQnfields(result_.get());
}

bool Result::isNull(int row, int column) const {
    return libpq().PQgetisnull(result_.get(), row, column) != 0;
}

// The bytes are copied, so they outlive the result. NULL and an empty text both come back empty;
// isNull() tells them apart.
QByteArray Result::text(int row, int column) const {
    return QByteArray(libpq().PQgetvalue(result_.get(), row, column),
                      libpq().PQgetlength(result_.get(), row, column));
}

double Result::number(int row, int column) const {
    return std::strtod(libpq().PQgetvalue(result_.get(), row, column), nullptr);
}

bool Result::is(int row, int column, const char* word) const {
    return std::strcmp(libpq().PQgetvalue(result_.get(), row, column), word) == 0;
}

// The library gives the count as text, empty for a statement such as CREATE TABLE, which becomes
// 0.
int Result::affected() const {
    return QByteArray(libpq().PQcmdTuples(result_.get())).toInt();
}

// A null result, as when memory runs out, reads as a fatal error and so counts as failed.
bool Result::succeeded() const {
    const ExecStatusType status = libpq().PQresultStatus(result_.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

void Result::release(pg_result* result) {
    libpq().PQclear(result);
}

QString connectionFailure(pg_conn* conn) {
    return QStringLiteral("Ei yhteyttä palvelimeen: %1")
        .arg(conn ? serverText(libpq().PQerrorMessage(conn)) : QStringLiteral("muisti loppui"));
}

// Expects a value for each keyword. They alternate in texts: host=db, port=5432 is stored as host,
// db, port, 5432, so pairs start at even indexes.
ConnectParams::ConnectParams(const QStringList& keywords, const QStringList& values) {
    for (int i = 0; i < keywords.size(); ++i) {
        texts.push_back(keywords[i].toUtf8());
        texts.push_back(values[i].toUtf8());
    }
    for (size_t i = 0; i < texts.size(); i += 2) {
        this->keywords.push_back(texts[i].constData());
        this->values.push_back(texts[i + 1].constData());
    }
    // The library reads the pairs up to the first null keyword.
    this->keywords.push_back(nullptr);
    this->values.push_back(nullptr);
}

Connection::Connection(pg_conn* made) : conn_(made) {}

Connection::~Connection() {
    libpq().PQfinish(conn_);
}

std::unique_ptr<Connection> Connection::open(const QStringList& keywords,
                                             const QStringList& values) {
    const ConnectParams p(keywords, values);
    pg_conn* conn = libpq().PQconnectdbParams(p.keywords.data(), p.values.data(), 1);
    if (!conn || libpq().PQstatus(conn) != CONNECTION_OK) {
        // A failed attempt still leaves an object to free, and its message lives inside it, so the
        // text is taken before PQfinish.
        const QString failure = connectionFailure(conn);
        libpq().PQfinish(conn);
        throw ServerError(failure);
    }
    return std::make_unique<Connection>(conn);
}

bool Connection::ok() const {
    return libpq().PQstatus(conn_) == CONNECTION_OK;
}

int Connection::socket() const {
    return libpq().PQsocket(conn_);
}

void Connection::fail(const char* what) const {
    throw ServerError(QStringLiteral("Palvelin ei tehnyt pyydettyä (%1): %2")
                          .arg(QString::fromUtf8(what), serverText(libpq().PQerrorMessage(conn_))));
}

Result Connection::exec(const char* sql, const std::vector<Param>& params) {
    if (!ok()) throw ServerError(connectionFailure(conn_));
    std::vector<const char*> values;
    // These pointers borrow the bytes of params, which stay alive through the call.
    for (const Param& p : params) values.push_back(p ? p->constData() : nullptr);
    // The null arrays let the server infer the parameter types and mark the values as text. The
    // final 0 asks for text results, which number() and is() rely on.
    Result result(libpq().PQexecParams(conn_, sql, int(values.size()), nullptr, values.data(),
                                       nullptr, nullptr, 0));
    if (!result.succeeded()) {
        // Checked again because the connection may have broken during the query, which is reported
        // differently from a refused statement.
        if (!ok()) throw ServerError(connectionFailure(conn_));
        fail(sql);
    }
    return result;
}

void Connection::run(const char* script) {
    if (!ok()) throw ServerError(connectionFailure(conn_));
    // PQexec accepts several statements in one string, where PQexecParams takes just one.
    Result result(libpq().PQexec(conn_, script));
    if (!result.succeeded()) {
        if (!ok()) throw ServerError(connectionFailure(conn_));
        fail("määrittely");
    }
}

QByteArray Connection::identifier(const QByteArray& name) const {
    char* quoted = libpq().PQescapeIdentifier(conn_, name.constData(), size_t(name.size()));
    if (!quoted) fail("tunniste");
    // Copied before the library's buffer is freed. The text includes the surrounding double
    // quotes.
    QByteArray text(quoted);
    libpq().PQfreemem(quoted);
    return text;
}

// Doesn't wait for input. Names are appended to channels, repeats included.
bool Connection::readNotifications(QStringList& channels) {
    if (libpq().PQconsumeInput(conn_) == 0 || !ok()) return false;
    while (PGnotify* note = libpq().PQnotifies(conn_)) {
        channels << QString::fromUtf8(note->relname);
        libpq().PQfreemem(note);
    }
    return true;
}

// If BEGIN throws, the destructor doesn't run and no ROLLBACK is sent.
ServerTransaction::ServerTransaction(Connection& c, const char* begin) : c_(c) {
    c_.exec(begin);
}

ServerTransaction::~ServerTransaction() {
    if (!open_ || !c_.ok()) return;
    // Bypasses exec(), whose exception would end the program if it left a destructor.
    libpq().PQclear(libpq().PQexec(c_.handle(), "ROLLBACK"));
}

void ServerTransaction::commit() {
    // Cleared first, so a COMMIT that throws isn't followed by a ROLLBACK.
    open_ = false;
    c_.exec("COMMIT");
}

}  // namespace pg
