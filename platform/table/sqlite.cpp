#include "platform/table/sqlite.h"

#include <sqlite3.h>

#include "platform/table/errors.h"

namespace tbl {

namespace {

QString errorText(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

}  // namespace

Statement::Statement(Database& db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
        db.fail(QString());
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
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
                rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
            }
        }
    }
    if (rc != SQLITE_OK) db_.fail(QString());
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const QString message = errorText(db_.handle());
    sqlite3_reset(stmt_);
    throw EngineError(message);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::declaredType(int column) const {
    const char* type = sqlite3_column_decltype(stmt_, column);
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
    // One thread uses a connection: SQLite need not lock it in every call (a fifth of reading
    // a view).
    if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const QString message = errorText(db_);
        close();
        throw EngineError(message);
    }
    sqlite3_extended_result_codes(db_, 0);
}

void Database::attach(const QString& path, const QString& schema) {
    Statement attach(*this, QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(schema));
    attach.bind(1, QStringLiteral("file:%1?mode=rw").arg(path));
    attach.step();
}

void Database::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    depth_ = 0;
}

void Database::exec(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : errorText(db_);
        sqlite3_free(error);
        throw EngineError(message);
    }
}

qint64 Database::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

bool Database::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

void Database::fail(const QString& what) const {
    const QString message = errorText(db_);
    throw EngineError(what.isEmpty() ? message : what + QStringLiteral(": ") + message);
}

namespace {

QByteArray savepoint(int level) {
    return QByteArrayLiteral("tbl_") + QByteArray::number(level);
}

}  // namespace

void Database::begin() {
    exec(depth_ == 0 ? QStringLiteral("BEGIN")
                     : QStringLiteral("SAVEPOINT ") + QString::fromLatin1(savepoint(depth_)));
    ++depth_;
}

void Database::commit() {
    if (depth_ == 0) return;
    const int level = --depth_;
    // After some errors (a full disk, an I/O error) SQLite has rolled the transaction back.
    if (!inTransaction()) {
        throw EngineError(
            QStringLiteral("Tietokanta perui keskeneräiset muutokset virheen jälkeen"));
    }
    if (level > 0) {
        exec(QStringLiteral("RELEASE ") + QString::fromLatin1(savepoint(level)));
        return;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const QString message = errorText(db_);
    // A commit refused by a constraint leaves the transaction open.
    if (inTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw EngineError(message);
}

void Database::rollback() noexcept {
    if (depth_ == 0) return;
    const int level = --depth_;
    if (!inTransaction()) return;
    if (level == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    const QByteArray name = savepoint(level);
    sqlite3_exec(db_, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
}

Transaction::Transaction(Database& db, std::function<void()> afterRollback)
    : db_(db), afterRollback_(std::move(afterRollback)) {
    db_.begin();
}

Transaction::~Transaction() {
    if (!open_) return;
    db_.rollback();
    rolledBack();
}

void Transaction::commit() {
    if (!open_) return;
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
