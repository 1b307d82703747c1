// The table's reading of its file: the view's rowids with one query in the view's order, the
// values of single rows when they are asked for, and the queries of locate and look-ups.
#include <QSet>
#include <algorithm>

#include "platform/table/storage.h"
#include "platform/table/table.h"

namespace tbl {

std::unique_ptr<Statement> Table::viewQuery(const std::vector<int>& fields, bool ordered) const {
    QString sql = QStringLiteral("SELECT rowid");
    for (const int f : fields) sql += QStringLiteral(", ") + quoted(field(f).name());
    sql += QStringLiteral(" FROM %1.%2").arg(quoted(schema_), quoted(table_));
    for (size_t k = 0; k < linkFields_.size(); ++k) {
        sql += (k == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
               quoted(field(linkFields_[k]).name()) + QStringLiteral(" = ?");
    }
    if (ordered) {
        sql += QStringLiteral(" ORDER BY ");
        for (const OrderKey& key : order_) {
            sql += quoted(field(key.field).name()) +
                   (key.noCase ? QStringLiteral(" COLLATE NOCASE, ") : QStringLiteral(", "));
        }
        sql += QStringLiteral("rowid");
    }
    auto query = std::make_unique<Statement>(db_, sql);
    for (size_t k = 0; k < linkFields_.size(); ++k) {
        query->bind(int(k) + 1, toStorage(field(linkFields_[k]).type(), linkValues_[k]));
    }
    return query;
}

// The file's order is the view's: the query is ordered by the order's fields with the
// collations of its index, so that the index answers it. Unfiltered, only the rowids are read,
// which the index holds; filtered, every field, for the filter callback.
std::vector<qint64> Table::readView() {
    const bool filtering = filtered_ && OnFilterRecord;
    std::vector<int> fields;
    if (filtering) {
        for (int i = 0; i < dataFieldCount_; ++i) fields.push_back(i);
    }
    linkValues_ = currentLinkValues();
    const auto query = viewQuery(fields, true);
    std::vector<qint64> rows;
    Values values(static_cast<size_t>(dataFieldCount_));
    while (query->step()) {
        for (size_t c = 0; c < fields.size(); ++c) {
            values[size_t(fields[c])] =
                fromStorage(field(fields[c]).type(), query->column(int(c) + 1));
        }
        if (filtering && !accepts(values)) continue;
        rows.push_back(query->column(0).toLongLong());
    }
    return rows;
}

void Table::reload(qint64 keepRowid, bool notifyControls) {
    rows_.clear();  // the file may hold other values by now
    view_ = readView();
    ++version_;
    ++viewChanges_;
    placeKeeping(keepRowid, notifyControls);
}

// A row that is no longer in the file (deleted past this table) reads as empty.
Table::Values Table::readRow(qint64 rowid) const {
    if (!readRow_) {
        QStringList columns;
        for (int i = 0; i < dataFieldCount_; ++i) columns << quoted(field(i).name());
        readRow_ = std::make_unique<Statement>(
            db_, QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?1")
                     .arg(columns.join(QStringLiteral(", ")), quoted(schema_), quoted(table_)));
    }
    ++rowsRead_;
    Values values(static_cast<size_t>(dataFieldCount_));
    readRow_->bind(1, rowid);
    if (readRow_->step()) {
        for (int i = 0; i < dataFieldCount_; ++i) {
            values[size_t(i)] = fromStorage(field(i).type(), readRow_->column(i));
        }
    }
    readRow_->reset();
    return values;
}

const Table::Values& Table::valuesOf(qint64 rowid) const {
    if (const Values* values = rows_.find(rowid)) return *values;
    return rows_.put(rowid, readRow(rowid));
}

// A stored field is read for every row of the link with one query; another field is computed
// row by row.
int Table::findRow(const Field& f, const std::function<bool(const QVariant&)>& matches) const {
    if (f.kind() != FieldKind::Data) {
        for (int row = 0; row < recordCount(); ++row) {
            Restore<const Values*> context(context_, &rowValues(row));
            if (matches(f.value())) return row;
        }
        return -1;
    }
    QSet<qint64> found;
    const auto query = viewQuery({f.index()}, false);
    while (query->step()) {
        if (matches(fromStorage(f.type(), query->column(1)))) {
            found.insert(query->column(0).toLongLong());
        }
    }
    if (found.isEmpty()) return -1;
    const auto it = std::find_if(view_.begin(), view_.end(),
                                 [&](qint64 rowid) { return found.contains(rowid); });
    return it == view_.end() ? -1 : int(it - view_.begin());
}

// The key's first row in the order of the link's rows, filtered or not.
QVariant Table::lookedUp(int keyField, const QVariant& key, int resultField) const {
    if (!active()) return QVariant();
    if (lookupVersion_ != version_ || lookupCacheField_ != keyField) {
        lookupCache_.clear();
        const auto query = viewQuery({keyField}, true);
        while (query->step()) {
            const QString k = keyText(fromStorage(field(keyField).type(), query->column(1)));
            if (!lookupCache_.contains(k)) lookupCache_.insert(k, query->column(0).toLongLong());
        }
        lookupVersion_ = version_;
        lookupCacheField_ = keyField;
    }
    const auto it = lookupCache_.constFind(keyText(key));
    return it == lookupCache_.constEnd() ? QVariant() : valuesOf(*it)[size_t(resultField)];
}

}  // namespace tbl
