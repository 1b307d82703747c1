#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/table/errors.h"

struct pg_conn;
struct pg_result;

namespace pg {

// A failure of the server or of the way to it, with the server's own text after ours.
class ServerError : public tbl::EngineError {
  public:
    using tbl::EngineError::EngineError;
};

// A parameter of a query, as the server's text form of the value; empty is SQL NULL.
using Param = std::optional<QByteArray>;

// The rows of one query, read as texts.
class Result {
  public:
    explicit Result(pg_result* result) : result_(result, &release) {}
    int rows() const;
    int columns() const;
    bool isNull(int row, int column) const;
    QByteArray text(int row, int column) const;
    // The value read in place, for passes over many rows: a number (0 for NULL), and whether the
    // text equals `word`.
    double number(int row, int column) const;
    bool is(int row, int column, const char* word) const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    int affected() const;
    // The query ran (a command, or one that returns rows).
    bool succeeded() const;

  private:
    static void release(pg_result* result);
    std::unique_ptr<pg_result, void (*)(pg_result*)> result_;
};

// One connection to the server. Queries take their values as parameters, never pasted into the
// text. A connection that breaks says so through ok(); its queries then throw ServerError.
class Connection {
  public:
    // Takes a connection that PQconnectStart began and that is now made.
    explicit Connection(pg_conn* made);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects and waits (the command line, the tests and the start of the program).
    static std::unique_ptr<Connection> open(const QStringList& keywords, const QStringList& values);

    bool ok() const;
    int socket() const;
    pg_conn* handle() const { return conn_; }

    Result exec(const char* sql, const std::vector<Param>& params = {});
    // Runs a fixed script of several statements that takes no values (the tables' definitions).
    void run(const char* script);
    // A name the server takes as one identifier (a channel), quoted by the client library.
    QByteArray identifier(const QByteArray& name) const;
    // Reads what the server sent meanwhile; the names of the channels that were notified.
    // False when the connection broke.
    bool readNotifications(QStringList& channels);

  private:
    [[noreturn]] void fail(const char* what) const;
    pg_conn* conn_;
};

// All or nothing on the server: rolled back unless committed, also when the connection broke.
class ServerTransaction {
  public:
    explicit ServerTransaction(Connection& c, const char* begin = "BEGIN");
    ~ServerTransaction();
    ServerTransaction(const ServerTransaction&) = delete;
    ServerTransaction& operator=(const ServerTransaction&) = delete;
    void commit();

  private:
    Connection& c_;
    bool open_ = true;
};

// The text of a connection that could not be made, in Finnish with the library's reason.
QString connectionFailure(pg_conn* conn);

// Keyword and value arrays for the client library's connect calls, alive as long as the holder.
struct ConnectParams {
    ConnectParams(const QStringList& keywords, const QStringList& values);
    std::vector<QByteArray> texts;
    std::vector<const char*> keywords, values;
};

}  // namespace pg
