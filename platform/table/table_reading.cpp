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
// which the index holds; filtered, the fields that the filter callback reads.
std::vector<qint64> Table::readView() {
    linkValues_ = currentLinkValues();
    std::vector<qint64> rows;
    if (filtered_ && OnFilterRecord) {
        filterFields_.resize(size_t(dataFieldCount_));
        while (!readFiltered(rows)) rows.clear();
        return rows;
    }
    const auto query = viewQuery({}, true);
    while (query->step()) rows.push_back(query->column(0).toLongLong());
    return rows;
}

bool Table::readFiltered(std::vector<qint64>& rows) {
    std::vector<int> fields;
    for (int i = 0; i < dataFieldCount_; ++i) {
        if (filterFields_[size_t(i)]) fields.push_back(i);
    }
    const auto query = viewQuery(fields, true);
    FilterRow row{0, Values(static_cast<size_t>(dataFieldCount_))};
    const Restore<FilterRow*> deciding(filterRow_, &row);
    while (query->step()) {
        row.rowid = query->column(0).toLongLong();
        for (size_t c = 0; c < fields.size(); ++c) {
            row.values[size_t(fields[c])] =
                fromStorage(field(fields[c]).type(), query->column(int(c) + 1));
        }
        const bool accepted = accepts(row.values);
        if (row.missed) return false;
        if (accepted) rows.push_back(row.rowid);
    }
    return true;
}

// This row's value, read on its own; the field is in the queries from now on.
QVariant Table::unreadFilterField(const Field& f) const {
    filterFields_[size_t(f.index())] = 1;
    filterRow_->missed = true;
    return valuesOf(filterRow_->rowid)[size_t(f.index())];
}

void Table::reload(qint64 keepRowid, bool notifyControls) {
    rows_.clear();  // the file may hold other values by now
    view_ = readView();
    ++version_;
    ++viewChanges_;
    placeKeeping(keepRowid, notifyControls);
}

// The query of `places` rows by rowid, made once for each power of two.
Statement& Table::rowsQuery(size_t places) const {
    size_t index = 0;
    while ((size_t(1) << index) < places) ++index;
    if (rowsQueries_.size() <= index) rowsQueries_.resize(index + 1);
    if (!rowsQueries_[index]) {
        QStringList columns{QStringLiteral("rowid")}, rowids;
        for (int i = 0; i < dataFieldCount_; ++i) columns << quoted(field(i).name());
        for (size_t k = 1; k <= places; ++k) rowids << QStringLiteral("?%1").arg(k);
        rowsQueries_[index] = std::make_unique<Statement>(
            db_, QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid IN (%4)")
                     .arg(columns.join(QStringLiteral(", ")), quoted(schema_), quoted(table_),
                          rowids.join(QStringLiteral(", "))));
    }
    return *rowsQueries_[index];
}

// The rows' values with one query (an execution costs as much as reading several rows); a row
// that is no longer in the file (deleted past this table) reads as empty.
void Table::readRows(const std::vector<qint64>& rowids) const {
    size_t places = 1;
    while (places < rowids.size()) places *= 2;
    Statement& query = rowsQuery(places);
    for (size_t k = 0; k < places; ++k) {
        query.bind(int(k) + 1, k < rowids.size() ? QVariant(rowids[k]) : QVariant());
    }
    while (query.step()) {
        Values values(static_cast<size_t>(dataFieldCount_));
        for (int i = 0; i < dataFieldCount_; ++i) {
            values[size_t(i)] = fromStorage(field(i).type(), query.column(i + 1));
        }
        rows_.put(query.column(0).toLongLong(), std::move(values));
        ++rowsRead_;
    }
    query.reset();
    for (const qint64 rowid : rowids) {
        if (!rows_.find(rowid)) rows_.put(rowid, Values(static_cast<size_t>(dataFieldCount_)));
    }
}

// A pass that reads the view's rows one after another gets the rows after the asked one too,
// twice as many each time up to 256, so that it waits for few queries; a grid that reads the
// rows it shows gets at most about as many again.
void Table::readAhead(int row) const {
    constexpr size_t kMostAhead = 256;
    readAhead_ = row == nextUnread_ ? std::min(2 * readAhead_, kMostAhead) : 1;
    std::vector<qint64> rowids{view_[size_t(row)]};
    int next = row + 1;
    for (; next < int(view_.size()) && rowids.size() < readAhead_; ++next) {
        if (!rows_.find(view_[size_t(next)])) rowids.push_back(view_[size_t(next)]);
    }
    nextUnread_ = next;
    readRows(rowids);
}

const Table::Values& Table::rowValues(int row) const {
    const qint64 rowid = view_[size_t(row)];
    if (const Values* values = rows_.find(rowid)) return *values;
    readAhead(row);
    return *rows_.find(rowid);
}

const Table::Values& Table::valuesOf(qint64 rowid) const {
    if (!rows_.find(rowid)) readRows({rowid});
    return *rows_.find(rowid);
}

// The query gives the link's rows in the file's order, which is the view's but for rows of the
// filter's leaving and rows that a post placed among unusual values; a view row that the query
// gave out of turn ends the query's part, and the rest is read row by row.
void Table::forEachRow(const std::vector<const Field*>& fields,
                       const std::function<void(int row, const Values& values)>& visit,
                       int from) const {
    size_t row = size_t(std::max(from, 0));
    if (row == 0) {
        std::vector<int> indexes;
        for (const Field* f : fields) {
            if (f->kind() == FieldKind::Data) indexes.push_back(f->index());
        }
        const auto query = viewQuery(indexes, true);
        Values values(static_cast<size_t>(dataFieldCount_));
        while (row < view_.size() && query->step()) {
            if (query->column(0).toLongLong() != view_[row]) continue;
            for (size_t c = 0; c < indexes.size(); ++c) {
                values[size_t(indexes[c])] =
                    fromStorage(field(indexes[c]).type(), query->column(int(c) + 1));
            }
            visit(int(row), values);
            ++row;
        }
    }
    for (; row < view_.size(); ++row) visit(int(row), rowValues(int(row)));
}

// A stored field is read for every row of the link with one query; another field is computed
// row by row.
int Table::findRow(const Field& f, const std::function<bool(const QVariant&)>& matches,
                   const TextMatch* text) const {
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
        std::optional<bool> match;
        if (text) {
            const Statement::Stored stored = query->stored(1);
            if (stored.kind == Statement::Stored::Kind::Text)
                match = text->matchesAscii(stored.bytes);
        }
        if (!match) match = matches(fromStorage(f.type(), query->column(1)));
        if (*match) found.insert(query->column(0).toLongLong());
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
