/*
 * Runs SQL against one database file and turns the results into variants that tests can compare
 * with ==. A test gets a path from tableFile, constructs a Reader on it, then calls rows, or
 * value, which is rows plus a check on the shape of the result. The queries of one Reader share
 * its single connection. A failure to open, prepare or step becomes a std::runtime_error carrying
 * the file name or the SQL.
 */
#pragma once

// Reads the delivered table files straight through SQLite's C API, independent of the table
// engine, so the tests see the files as any other reader would.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tables_test {

// A stored value as SQLite holds it: NULL, INTEGER, REAL or TEXT.
using Value = std::variant<std::monostate, long long, double, std::string>;
using Row = std::vector<Value>;

inline std::filesystem::path tablesDir() {
    return TUISKURI_TABLES_DIR;
}
inline std::filesystem::path tableFile(const std::string& table) {
    return tablesDir() / (table + ".db");
}

class Reader {
  public:
    explicit Reader(const std::filesystem::path& file) {
        if (!std::filesystem::exists(file)) throw std::runtime_error(file.string() + " missing");
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite normally hands back a handle even when opening fails, and null if it could
            // not allocate one. The message belongs to the handle, so it is copied before the
            // close, and the close is needed here because a throwing constructor never reaches the
            // destructor.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error(file.string() + ": " + message);
        }
    }
    ~Reader() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::vector<Row> rows(const std::string& sql, const std::vector<Value>& parameters = {}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        }
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            // SQLite numbers parameters from 1. A monostate parameter matches none of the three
            // binds below and stays NULL, which is what SQLite gives an unbound parameter.
            const int index = static_cast<int>(i) + 1;
            const Value& p = parameters[i];
            if (const auto* n = std::get_if<long long>(&p)) sqlite3_bind_int64(stmt, index, *n);
            if (const auto* d = std::get_if<double>(&p)) sqlite3_bind_double(stmt, index, *d);
            if (const auto* s = std::get_if<std::string>(&p)) {
                sqlite3_bind_text(stmt, index, s->c_str(), -1, SQLITE_TRANSIENT);
            }
        }
        std::vector<Row> result;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(sqlite3_column_int64(stmt, c));
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(stmt, c));
                        break;
                    case SQLITE_TEXT:
                        // The byte count gives the length, so text with an embedded zero byte is
                        // kept whole.
                        row.emplace_back(
                            std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                        break;
                    default:
                        row.emplace_back(std::monostate{});
                        break;
                }
            }
            result.push_back(std::move(row));
        }
        // Finalizing can change the connection's error text, so it is copied first; the throw
        // waits until the statement has been released.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + message);
        return result;
    }

    // The single value of a one-row, one-column query.
    Value value(const std::string& sql, const std::vector<Value>& parameters = {}) {
        const auto result = rows(sql, parameters);
        if (result.size() != 1 || result[0].size() != 1) {
            throw std::runtime_error(sql + ": not a single value");
        }
        return result[0][0];
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace tables_test
