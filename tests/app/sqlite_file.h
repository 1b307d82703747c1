/*
 * Each call opens its own connection, runs one statement and closes the connection again, so no
 * handle or lock outlives the call. A failed open, prepare or step is recorded as a non-fatal
 * GoogleTest failure, and the caller then gets an invalid QVariant, the same as for a statement
 * that yields no row.
 */
#pragma once

// Reads and writes a table file with SQLite itself, outside the program, as another tool would.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace app_test {

// Runs one statement with bound parameters; returns the first column of its first row.
inline QVariant sql(const QString& file, const QString& statement,
                    const QVariantList& parameters = {}) {
    sqlite3* db = nullptr;
    QVariant result;
    // SQLITE_OPEN_CREATE is left out, so a missing file is a failure and not a new, empty
    // database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << file.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << statement.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant& p = parameters[i];
        if (p.isNull()) {
            sqlite3_bind_null(stmt, i + 1);
        } else if (p.typeId() == QMetaType::Double || p.typeId() == QMetaType::Int) {
            // SQLite counts parameters from 1, so list index 0 fills ?1. Integers travel as
            // doubles too; a column of INTEGER affinity stores 2.0 as 2.
            sqlite3_bind_double(stmt, i + 1, p.toDouble());
        } else {
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the toUtf8()
            // temporary dies at the end of this line.
            sqlite3_bind_text(stmt, i + 1, p.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                result = sqlite3_column_double(stmt, 0);
                break;
            case SQLITE_TEXT:
                result =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                break;
            // NULL and blobs leave the result invalid.
            default:
                break;
        }
    } else if (rc != SQLITE_DONE) {
        ADD_FAILURE() << statement.toStdString() << ": " << sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

}  // namespace app_test
