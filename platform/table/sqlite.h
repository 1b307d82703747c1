#pragma once

#include <QString>
#include <QVariant>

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
    qint64 lastInsertRowid() const;
    bool inTransaction() const;
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(const QString& what) const;

    // Nested write batches: the outermost one begins a transaction and commits it when it ends,
    // also when an exception passes, so the rows stored so far stay stored.
    void beginBatch();
    void endBatch();

  private:
    sqlite3* db_ = nullptr;
    int batchDepth_ = 0;
};

class Batch {
  public:
    explicit Batch(Database& db) : db_(db) { db_.beginBatch(); }
    ~Batch() noexcept(false) { db_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    Database& db_;
};

}  // namespace tbl
