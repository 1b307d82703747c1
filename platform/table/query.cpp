/*
 * The statement lives no longer than open(), which copies the result out of it; value() and
 * valueAt() then read just these copies, and OnChange runs last, once the new state is complete.
 */
#include "platform/table/query.h"

namespace tbl {

void Query::setSql(const QString& sql, QVariantList parameters) {
    close();
    sql_ = sql;
    parameters_ = std::move(parameters);
}

void Query::open() {
    Statement statement(db_, sql_);
    // The list counts from 0 and SQLite from 1, so parameters_[0] becomes ?1.
    for (int i = 0; i < parameters_.size(); ++i) statement.bind(i + 1, parameters_.at(i));
    columns_.clear();
    for (int c = 0; c < statement.columnCount(); ++c) columns_ << statement.columnName(c);
    rows_.clear();
    while (statement.step()) {
        std::vector<QVariant> row;
        row.reserve(columns_.size());
        for (int c = 0; c < statement.columnCount(); ++c) row.push_back(statement.column(c));
        rows_.push_back(std::move(row));
    }
    current_ = 0;
    active_ = true;
    if (OnChange) OnChange();
}

void Query::close() {
    if (!active_) return;
    // columns_ stays, so columnCount() still answers after closing, while valueAt() finds no rows
    // and returns an empty value.
    rows_.clear();
    active_ = false;
    if (OnChange) OnChange();
}

QVariant Query::value(int column) const {
    return valueAt(current_, column);
}

QVariant Query::valueAt(int row, int column) const {
    if (row < 0 || row >= recordCount() || column < 0 || column >= columnCount()) return {};
    return rows_[size_t(row)][size_t(column)];
}

}  // namespace tbl
