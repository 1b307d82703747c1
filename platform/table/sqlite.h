#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tbl {

class Database;

// A prepared statement; values are bound as parameters, never pasted into the SQL text.
class Statement {
  public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value);  // 1-based
    // Runs one step; true while a row is available.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;  // null, qlonglong, double or QString
    QString declaredType(int column) const;

  private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// One connection. Opening a file that is not an SQLite database, or a missing file, fails.
class Database {
  public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file for reading and writing; the file is never created.
    void open(const QString& path);
    // Attaches another existing file under the schema name.
    void attach(const QString& path, const QString& schema);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    void exec(const QString& sql);
    // A statement prepared once and kept while the connection is open, for one that runs again and
    // again (the insert and update of a table's rows): it comes reset, with nothing bound, and
    // serves until the next call of cached().
    Statement& cached(const QString& sql);
    qint64 lastInsertRowid() const;
    bool inTransaction() const;
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(const QString& what) const;

    // Transactions nest: the outermost level is a transaction of every attached file, an inner
    // level a savepoint inside it. Work goes through Transaction (and the data module's passes),
    // which pair these calls on every way out.
    void begin();
    // Ends the innermost level keeping its work: an inner level becomes part of the level around
    // it, the outermost commits. A commit that fails leaves nothing of the transaction and
    // throws EngineError.
    void commit();
    // Ends the innermost level undoing its work.
    void rollback() noexcept;
    int transactionDepth() const { return depth_; }

  private:
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    std::unordered_map<QString, std::unique_ptr<Statement>> statements_;
};

// All or nothing: the work done while the guard lives is stored by commit(), and undone by the
// destructor when commit() was not reached (an exception, an early return). afterRollback runs
// after every rollback, a failed commit included, so that views of the tables can be read
// again; it must not throw. The destructor never throws.
class Transaction {
  public:
    explicit Transaction(Database& db, std::function<void()> afterRollback = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws EngineError when the commit fails; nothing of the work is stored then.
    void commit();

  private:
    void rolledBack() const;

    Database& db_;
    std::function<void()> afterRollback_;
    bool open_ = true;
};

}  // namespace tbl
