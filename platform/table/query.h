#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/table/sqlite.h"

namespace tbl {

// A text query whose rows are read into memory when it opens; columns are numbered from 0.
// Values are passed as bound parameters (?1, ?2 ...), never pasted into the text.
class Query {
  public:
    explicit Query(Database& db) : db_(db) {}

    void setSql(const QString& sql, QVariantList parameters = {});
    const QString& sql() const { return sql_; }
    void open();
    void close();
    bool active() const { return active_; }

    void first() { current_ = 0; }
    void next() {
        if (current_ < recordCount()) ++current_;
    }
    bool eof() const { return current_ >= recordCount(); }
    int recordCount() const { return int(rows_.size()); }
    int columnCount() const { return int(columns_.size()); }
    const QStringList& columnNames() const { return columns_; }
    QVariant value(int column) const;
    QVariant valueAt(int row, int column) const;

    // Bound grids follow the query when it opens or closes.
    std::function<void()> OnChange;

  private:
    Database& db_;
    QString sql_;
    QVariantList parameters_;
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    int current_ = 0;
    bool active_ = false;
};

}  // namespace tbl
