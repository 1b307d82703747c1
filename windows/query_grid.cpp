/*
 * Presents the query's result as read-only text in a table view. The grid hands its columns to the
 * model, which matches each one by name to a query column and to a field of the formats table.
 * Painting then goes from data() to textAt(), which reads the stored value, converts it to the
 * field's type and lets the field format it. A change of the query resets the model and matches
 * the names again. The model keeps references to the query and the table, so both must outlive the
 * grid.
 */
#include "windows/query_grid.h"

#include <QBrush>
#include <QHeaderView>

#include "platform/controls/look.h"

namespace {

// A stored value (SQLite's null, number or ISO text) in the type of the field that shows it.
QVariant asFieldValue(const QVariant& stored, const tbl::Field& field) {
    // Tested before the switch, since a null would otherwise turn into 0 or false and show as a
    // real value.
    if (stored.isNull()) return QVariant();
    switch (field.type()) {
        case tbl::FieldType::Float:
            return stored.toDouble();
        case tbl::FieldType::Date:
            return QDate::fromString(stored.toString(), Qt::ISODate);
        case tbl::FieldType::Time:
            return QTime::fromString(stored.toString(), Qt::ISODateWithMs);
        case tbl::FieldType::Boolean:
            // Zero is false and other numbers are true, so both 1 and -1 give true.
            return stored.toLongLong() != 0;
        case tbl::FieldType::String:
            break;
    }
    return stored.toString();
}

}  // namespace

QueryModel::QueryModel(tbl::Query& query, const tbl::Table& formats, QObject* parent)
    : QAbstractTableModel(parent), query_(query), formats_(formats) {}

void QueryModel::setColumns(std::vector<ctl::GridColumn> columns) {
    // The reset spans both vectors, because data() checks a column against columns_ and then
    // indexes sources_ with it.
    beginResetModel();
    columns_ = std::move(columns);
    resolveColumns();
    endResetModel();
}

void QueryModel::queryChanged() {
    beginResetModel();
    resolveColumns();
    endResetModel();
}

void QueryModel::resolveColumns() {
    // Starts from -1 and no field, so that no match from an earlier query survives. The first
    // query column of a matching name wins, whatever its case.
    sources_.assign(columns_.size(), {});
    for (size_t c = 0; c < columns_.size(); ++c) {
        for (int q = 0; q < query_.columnCount(); ++q) {
            if (query_.columnNames().at(q).compare(columns_[c].field, Qt::CaseInsensitive) == 0) {
                sources_[c].queryColumn = q;
                break;
            }
        }
        sources_[c].field = formats_.findField(columns_[c].field);
    }
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, which has no rows below it.
    return parent.isValid() || !query_.active() ? 0 : query_.recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QString QueryModel::textAt(int row, const Source& source) const {
    // A grid column that the query lacks shows blank cells; one without a field shows the stored
    // text unformatted.
    if (source.queryColumn < 0) return QString();
    const QVariant stored = query_.valueAt(row, source.queryColumn);
    if (!source.field) return stored.toString();
    return source.field->displayTextOf(asFieldValue(stored, *source.field));
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= int(columns_.size())) return QVariant();
    const ctl::GridColumn& column = columns_[size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            return textAt(index.row(), sources_[size_t(index.column())]);
        case Qt::TextAlignmentRole:
            return int(column.alignment);
        default:
            return QVariant();
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return section >= 0 && section < int(columns_.size()) ? columns_[size_t(section)].title
                                                                  : QString();
        case Qt::ForegroundRole:
            return QBrush(ctl::kNavy);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return QVariant();
    }
}

QueryGrid::QueryGrid(tbl::Query& query, const tbl::Table& formats, QWidget* parent)
    : QTableView(parent), model_(new QueryModel(query, formats, this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(12);
    query.OnChange = [this] { model_->queryChanged(); };
    // Undoes the assignment above when the grid goes. Members are destroyed before the base class
    // deletes its child model, so the event cannot reach a deleted model.
    following_ = tbl::Subscription([&query] { query.OnChange = nullptr; });
}

void QueryGrid::setColumns(std::vector<ctl::GridColumn> columns) {
    // Passes a copy, as the loop below still reads the widths and visibility.
    model_->setColumns(columns);
    for (int i = 0; i < int(columns.size()); ++i) {
        setColumnWidth(i, columns[size_t(i)].width);
        setColumnHidden(i, !columns[size_t(i)].visible);
    }
}
