#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace tbl {

class Database;
class StorageError;

// A prepared statement; values are bound as parameters, never pasted into the SQL text. Its
// errors are StorageError naming `file`, or else the file of the table it writes into (or, when
// it writes nothing, the first it reads).
class Statement {
  public:
    Statement(Database& db, const QString& sql, const QString& file = {});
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
    // A column's value as stored, without making a QVariant of it (for passes over many rows):
    // the number of a number, the bytes of a text, which stay good until the next step.
    struct Stored {
        enum class Kind { Null, Integer, Real, Text } kind;
        double number = 0;
        QByteArrayView bytes{};
        friend bool operator==(const Stored& a, const Stored& b) {
            return a.kind == b.kind && a.number == b.number && a.bytes == b.bytes;
        }
    };
    Stored stored(int column) const;
    QString declaredType(int column) const;

  private:
    [[noreturn]] void fail() const;

    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString file_;
    bool writes_ = false;
};

// One connection. Opening a file that is not an SQLite database, or a missing file, fails. Every
// failure of SQLite is a StorageError that names the table file it concerns.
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
    // Throws SQLite's last error as a StorageError naming `file`; empty, the table files of the
    // directory in general.
    [[noreturn]] void fail(const QString& file) const;

    // Transactions nest: the outermost level is a transaction of every attached file, an inner
    // level a savepoint inside it. Work goes through Transaction (and the data module's passes),
    // which pair these calls on every way out.
    void begin();
    // Ends the innermost level keeping its work: an inner level becomes part of the level around
    // it, the outermost commits. A commit that fails leaves nothing of the transaction and
    // throws EngineError; an error of SQLite names the files that the transaction wrote.
    void commit();
    // Ends the innermost level undoing its work.
    void rollback() noexcept;
    int transactionDepth() const { return depth_; }

  private:
    friend class Statement;

    // The schemas that the statements prepared meanwhile write into and read, in the order
    // SQLite names them while it prepares them.
    struct Touched {
        QStringList written, read;
    };
    static int authorize(void* self, int action, const char* table, const char* column,
                         const char* schema, const char* trigger);
    // The file of an attached schema, as its name without the folder ("kisarivi.db").
    QString fileOf(const QString& schema) const;
    // The file that an error of statements that touch these names; empty for none.
    QString fileOf(const Touched& touched) const;
    // "hakemiston /polku taulutiedostot": the files of the directory, when none is known.
    QString directoryFiles() const;
    // SQLite's last error, naming the files (the directory's in general when there are none).
    StorageError error(const QStringList& files) const;
    // A statement that writes `file` ran in the open transaction.
    void wrote(const QString& file);

    sqlite3* db_ = nullptr;
    int depth_ = 0;
    Touched* hearing_ = nullptr;
    // The files written in the open transaction: a failed commit names them.
    QStringList written_;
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
