/*
 * Wraps an SQLite connection and turns its failures into errors that name a table file. While SQL
 * is prepared, the authorizer callback notes the schemas it touches through hearing_, and fileOf()
 * turns them into a file name. Writes made inside a transaction collect these names in written_,
 * so that a failed commit can list them. depth_ counts the open levels, and the Transaction guard
 * pairs begin() with one commit() or rollback().
 */
#include "platform/table/sqlite.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <utility>

#include "platform/table/error_text.h"
#include "platform/table/errors.h"

namespace tbl {

namespace {

QString engineText(sqlite3* db) {
    // sqlite3_open_v2 leaves a null handle when it cannot allocate the connection, and then there
    // is nothing to ask for a message.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

}  // namespace

Statement::Statement(Database& db, const QString& sql, const QString& file) : db_(db), file_(file) {
    const QByteArray text = sql.toUtf8();
    Database::Touched touched;
    db.hearing_ = &touched;
    const int rc =
        sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &stmt_, nullptr);
    // hearing_ points into this stack frame, so it is cleared before anything can throw. When
    // SQLite prepares the statement again later, after a schema change, authorize() finds null and
    // notes nothing.
    db.hearing_ = nullptr;
    writes_ = !touched.written.isEmpty();
    if (file_.isEmpty()) file_ = db.fileOf(touched);
    // The destructor does not run after a throw from here, but a failed prepare leaves stmt_ null,
    // so nothing leaks.
    if (rc != SQLITE_OK) fail();
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::fail() const {
    db_.fail(file_);
}

void Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt_, index, value.toDouble());
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
                break;
            default: {
                const QByteArray text = value.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with this block, before
                // the statement runs.
                rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
            }
        }
    }
    if (rc != SQLITE_OK) fail();
}

bool Statement::step() {
    // Noted before the step, so that a file whose write fails is in the transaction's list too.
    if (writes_) db_.wrote(file_);
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The last error belongs to the connection, so it is read before the reset, which is another
    // call on it. The reset ends the failed run, and the statement can be bound again.
    const StorageError error = db_.error({file_});
    sqlite3_reset(stmt_);
    throw error;
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings; cleared, a parameter that the next run leaves out is
    // stored as null and not as the value of the run before.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

Statement::Stored Statement::stored(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_NULL:
            return {Stored::Kind::Null};
        case SQLITE_INTEGER:
            return {Stored::Kind::Integer, double(sqlite3_column_int64(stmt_, column))};
        case SQLITE_FLOAT:
            return {Stored::Kind::Real, sqlite3_column_double(stmt_, column)};
        default: {
            // The text is fetched before its length is asked, as fetching may convert the value
            // and change its byte count. Blobs take this path too.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
            return {Stored::Kind::Text, 0,
                    QByteArrayView(text, sqlite3_column_bytes(stmt_, column))};
        }
    }
}

QString Statement::declaredType(int column) const {
    const char* type = sqlite3_column_decltype(stmt_, column);
    // SQLite gives null for a result column that is an expression and not a plain table column.
    return type ? QString::fromUtf8(type) : QString();
}

QVariant Statement::column(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, column));
        default:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                  sqlite3_column_bytes(stmt_, column)));
    }
}

Database::~Database() {
    close();
}

void Database::open(const QString& path) {
    close();
    const QByteArray name = path.toUtf8();
    // One thread uses a connection: SQLite need not lock it for every value read.
    if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open still hands back a handle that holds the error, so the error is read
        // before close() gives the handle up.
        const StorageError failure = error({QFileInfo(path).fileName()});
        close();
        throw failure;
    }
    // Calls return primary codes, which the comparisons here expect; error() asks for the extended
    // code separately.
    sqlite3_extended_result_codes(db_, 0);
    // SQLite keeps this address, which stays right because a Database can be neither copied nor
    // moved.
    sqlite3_set_authorizer(db_, &Database::authorize, this);
}

void Database::attach(const QString& path, const QString& schema) {
    // The file is named here because authorize() notes nothing for an ATTACH; the error would
    // otherwise speak of the directory in general.
    Statement attach(*this, QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(schema),
                     QFileInfo(path).fileName());
    attach.bind(1, QStringLiteral("file:%1?mode=rw").arg(path));
    attach.step();
}

void Database::close() {
    // The kept statements are finalized while their connection is still open. sqlite3_close_v2
    // lets a Statement held elsewhere outlive this call: the connection is freed when that one is
    // finalized.
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    depth_ = 0;
    written_.clear();
}

void Database::exec(const QString& sql) {
    Touched touched;
    hearing_ = &touched;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    hearing_ = nullptr;
    // One text may hold several statements, and they share one record: the name is that of the
    // first file written by those prepared before the run ended, or else the first read.
    const QString file = fileOf(touched);
    if (!touched.written.isEmpty()) wrote(file);
    if (rc != SQLITE_OK) throw error({file});
}

Statement& Database::cached(const QString& sql) {
    // The statements of a connection are few (a table's insert, an update per set of changed
    // fields); a run that makes many more starts the collection again.
    constexpr size_t kMostKept = 64;
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // This destroys the statements handed out before, so an earlier reference must not be used
        // after another call. The 65th different text empties the collection and is then alone in
        // it.
        if (statements_.size() >= kMostKept) statements_.clear();
        // The statement is prepared before the map changes, so a text that fails to prepare is not
        // kept.
        it = statements_.emplace(sql, std::make_unique<Statement>(*this, sql)).first;
    }
    it->second->reset();
    return *it->second;
}

qint64 Database::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

bool Database::inTransaction() const {
    // Asks SQLite and not depth_, because an error can end the transaction while depth_ still
    // counts its levels.
    return db_ && !sqlite3_get_autocommit(db_);
}

void Database::fail(const QString& file) const {
    throw error({file});
}

// Only the statement's own actions count: a trigger's are heard with the trigger's name.
int Database::authorize(void* self, int action, const char*, const char*, const char* schema,
                        const char* trigger) {
    Touched* touched = static_cast<Database*>(self)->hearing_;
    // The callback listens and refuses nothing: any answer but SQLITE_OK would change or stop the
    // statement being prepared.
    if (!touched || !schema || trigger) return SQLITE_OK;
    QStringList* schemas = nullptr;
    switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            schemas = &touched->written;
            break;
        case SQLITE_READ:
        case SQLITE_PRAGMA:
            schemas = &touched->read;
            break;
        default:
            return SQLITE_OK;
    }
    const QString name = QString::fromUtf8(schema);
    if (!schemas->contains(name)) schemas->append(name);
    return SQLITE_OK;
}

QString Database::fileOf(const QString& schema) const {
    const char* path = db_ ? sqlite3_db_filename(db_, schema.toUtf8().constData()) : nullptr;
    // A temporary or in-memory database has no path, and its name comes back empty.
    return path && *path ? QFileInfo(QString::fromUtf8(path)).fileName() : QString();
}

QString Database::fileOf(const Touched& touched) const {
    // Written schemas come first: an INSERT into one file that selects from another names the file
    // it inserts into.
    for (const QStringList* schemas : {&touched.written, &touched.read}) {
        for (const QString& schema : *schemas) {
            const QString file = fileOf(schema);
            if (!file.isEmpty()) return file;
        }
    }
    return {};
}

QString Database::directoryFiles() const {
    const char* main = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    if (!main || !*main) return QStringLiteral("taulutiedostot");
    return QStringLiteral("hakemiston %1 taulutiedostot")
        .arg(QDir::toNativeSeparators(QFileInfo(QString::fromUtf8(main)).absolutePath()));
}

StorageError Database::error(const QStringList& files) const {
    QStringList named = files;
    // Callers pass an empty name when they know no file; with nothing left, the text names the
    // directory's files.
    named.removeAll(QString());
    const QString file = named.isEmpty() ? directoryFiles() : named.join(QStringLiteral(", "));
    const QString text = engineText(db_);
    const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    const int systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    return StorageError(file, storageCause(code, systemErrno, text), text);
}

void Database::wrote(const QString& file) {
    // Outside a transaction a write commits by itself and its own error names the file, so there
    // is nothing to remember.
    if (depth_ > 0 && !file.isEmpty() && !written_.contains(file)) written_.append(file);
}

namespace {

// The number is depth_ before begin() raises it: the second level is tbl_1, the third tbl_2.
// commit() and rollback() lower depth_ first and so arrive at the same name.
QByteArray savepoint(int level) {
    return QByteArrayLiteral("tbl_") + QByteArray::number(level);
}

}  // namespace

void Database::begin() {
    exec(depth_ == 0 ? QStringLiteral("BEGIN")
                     : QStringLiteral("SAVEPOINT ") + QString::fromLatin1(savepoint(depth_)));
    if (depth_ == 0) written_.clear();
    // Raised last, so a BEGIN or SAVEPOINT that throws leaves no level to end.
    ++depth_;
}

void Database::commit() {
    if (depth_ == 0) return;
    // Lowered before anything can throw: the level is over even when the commit fails, and must
    // not be rolled back again.
    const int level = --depth_;
    const QStringList written = level == 0 ? std::exchange(written_, {}) : written_;
    // After some errors (a full disk, an I/O error) SQLite has rolled the transaction back.
    if (!inTransaction()) {
        // Without this check RELEASE would complain of an unknown savepoint, or COMMIT of a
        // missing transaction, and hide what happened.
        throw EngineError(
            QStringLiteral("%1: tietokanta perui keskeneräiset muutokset virheen jälkeen")
                .arg(written.isEmpty() ? directoryFiles() : written.join(QStringLiteral(", "))));
    }
    if (level > 0) {
        exec(QStringLiteral("RELEASE ") + QString::fromLatin1(savepoint(level)));
        return;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    // Read before the ROLLBACK below, which would replace the last error.
    const StorageError failure = error(written);
    // A commit refused by a constraint leaves the transaction open.
    if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw failure;
}

void Database::rollback() noexcept {
    if (depth_ == 0) return;
    const int level = --depth_;
    if (level == 0) written_.clear();
    // SQLite has already undone the work, and the savepoints went with it.
    if (!inTransaction()) return;
    if (level == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const QByteArray name = savepoint(level);
    // ROLLBACK TO undoes the work but leaves the savepoint standing; RELEASE then removes it, so
    // the next begin() at this depth can use the name afresh.
    sqlite3_exec(db_, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
}

Transaction::Transaction(Database& db, std::function<void()> afterRollback)
    : db_(db), afterRollback_(std::move(afterRollback)) {
    // If this throws, the destructor does not run, so no level that was never opened gets rolled
    // back.
    db_.begin();
}

Transaction::~Transaction() {
    if (!open_) return;
    db_.rollback();
    rolledBack();
}

void Transaction::commit() {
    if (!open_) return;
    // Cleared first, as db_.commit() ends the level even when it throws; a rollback from the
    // destructor would then undo the level around this one.
    open_ = false;
    try {
        db_.commit();
    } catch (const EngineError&) {
        rolledBack();
        throw;
    }
}

void Transaction::rolledBack() const {
    if (afterRollback_) afterRollback_();
}

}  // namespace tbl
