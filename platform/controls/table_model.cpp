/*
 * Presents a table's records to Qt's views and keeps the views in step with the table. The
 * listener registered in the constructor passes table changes to tableChanged, which first brings
 * rows_, the row count the views know, to what wantedRows computes, and then announces the changed
 * cells. Edits travel the other way, from setData through storeTypedText into the current record's
 * field. After construction rows_ changes only between the matching begin and end calls of the
 * item model, since views rely on rowCount agreeing with what was announced.
 */
#include "platform/controls/table_model.h"

#include <QBrush>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>

#include "platform/controls/field_link.h"

namespace ctl {

TableModel::TableModel(tbl::Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    rows_ = wantedRows();
    listener_ = table_.addListener(
        [this](tbl::Change change, int fieldIndex) { tableChanged(change, fieldIndex); });
}

void TableModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = wantedRows();
    endResetModel();
}

tbl::Field* TableModel::fieldAt(int pos) const {
    if (pos < 0 || pos >= int(columns_.size())) return nullptr;
    // Looked up by name: the columns may be set before the table is opened.
    return table_.findField(columns_[size_t(pos)].field);
}

bool TableModel::isEditable(int pos) const {
    const tbl::Field* field = fieldAt(pos);
    return field && !columns_[size_t(pos)].readOnly && !field->readOnly &&
           field->kind() == tbl::FieldKind::Data;
}

int TableModel::currentRow() const {
    if (!attached_ || !table_.active()) return -1;
    // Stored records take rows 0 to recordCount() - 1, so with 5 of them the new record is row 5.
    if (table_.state() == tbl::State::Insert) return table_.recordCount();
    if (table_.isEmpty()) return 0;
    return table_.currentRow();
}

bool TableModel::isNewRow(int row) const {
    return attached_ && table_.active() && row >= table_.recordCount();
}

int TableModel::wantedRows() const {
    if (!attached_ || !table_.active()) return 0;
    const int inserted = table_.state() == tbl::State::Insert ? 1 : 0;
    // Three records give 3 rows, and 4 while inserting. An empty table gives 1 in both states, so
    // starting its first record turns the blank row into the new one without a row being added.
    return std::max(1, table_.recordCount() + inserted);
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TableModel::valueAt(int row, const tbl::Field& field) const {
    // The new record is not among the view's records yet, so its values come from the field itself
    // rather than by row number.
    if (table_.state() == tbl::State::Insert && row == table_.recordCount()) {
        return valueOf(field);
    }
    try {
        return table_.viewValue(row, field);
    } catch (...) {
        return QVariant();  // a calculation that fails shows an empty cell
    }
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= int(columns_.size())) {
        return QVariant();
    }
    const GridColumn& column = columns_[size_t(index.column())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const tbl::Field* field = fieldAt(index.column());
            if (!field) return QVariant();
            const QVariant value = valueAt(index.row(), *field);
            return role == Qt::DisplayRole ? field->displayTextOf(value)
                                           : editorTextOf(*field, value);
        }
        case Qt::TextAlignmentRole:
            return int(column.alignment);
        case Qt::ForegroundRole:
            return column.color.isValid() ? QVariant(QBrush(column.color)) : QVariant();
        case Qt::FontRole:
            return column.font ? QVariant(*column.font) : QVariant();
        default:
            return QVariant();
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    switch (role) {
        case Qt::BackgroundRole:
            return QBrush(fixedColor);
        case Qt::ForegroundRole:
            return QBrush(titleColor);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::DisplayRole:
            break;
        default:
            return QVariant();
    }
    if (orientation == Qt::Horizontal) {
        return section >= 0 && section < int(columns_.size()) ? columns_[size_t(section)].title
                                                              : QString();
    }
    // The row indicator: an arrow in browse state, a cursor while edited, a star when new.
    if (section != currentRow()) return QString();
    switch (table_.state()) {
        case tbl::State::Edit:
            return QStringLiteral("I");
        case tbl::State::Insert:
            return QStringLiteral("*");
        default:
            return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the column is judged here; it is setData that refuses a row other than the current one.
    if (isEditable(index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // setting_ is true while a text is being stored, so a second setData set off by that store is
    // refused instead of nesting.
    if (role != Qt::EditRole || !index.isValid() || setting_) return false;
    if (index.row() != currentRow() || !isEditable(index.column())) return false;
    tbl::Field* field = fieldAt(index.column());
    const QString text = value.toString();
    // An editor closed without changes ends here and counts as a success, without touching the
    // table.
    if (text == editorTextOf(*field, valueOf(*field))) return true;  // nothing typed
    QScopedValueRollback<bool> setting(setting_, true);
    // QObject:: is needed because the table model's own parent(index) hides the plain parent().
    // The cast gives null when the owner is not a widget.
    const bool stored = storeTypedText(qobject_cast<QWidget*>(QObject::parent()), *field, text);
    // Makes the views read the cell again, so that the refused text gives way to the field's
    // value.
    if (!stored) emit dataChanged(index, index);
    return stored;
}

void TableModel::cellsChanged(int firstRow, int lastRow) {
    // Clamping also absorbs a current row of -1: the range becomes 0 to -1, which is empty, and
    // nothing is emitted.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rows_ - 1);
    if (firstRow > lastRow || columns_.empty()) return;
    emit dataChanged(index(firstRow, 0), index(lastRow, int(columns_.size()) - 1));
}

// Adjusts the count at the end of the rows, wherever the record itself came or went: from 5 to 6
// rows it inserts row 5, from 6 to 5 it removes row 5. Unlike a model reset, this lets the views
// keep their current cell and selection.
void TableModel::fitRows() {
    const int wanted = wantedRows();
    if (wanted > rows_) {
        beginInsertRows(QModelIndex(), rows_, wanted - 1);
        rows_ = wanted;
        endInsertRows();
    } else if (wanted < rows_) {
        beginRemoveRows(QModelIndex(), wanted, rows_ - 1);
        rows_ = wanted;
        endRemoveRows();
    }
}

void TableModel::refreshAll() {
    const int wanted = wantedRows();
    if (wanted != rows_) {
        beginResetModel();
        rows_ = wanted;
        endResetModel();
        return;
    }
    // The same number of rows: the views keep their current cell and selection.
    cellsChanged(0, rows_ - 1);
    if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

void TableModel::setAttached(bool on) {
    // Leaves early because a needless reset would cost the views their current cell and selection.
    if (on == attached_) return;
    beginResetModel();
    attached_ = on;
    rows_ = wantedRows();
    endResetModel();
    // The reset has cleared the views' current cell, so they are told the table's row anew.
    if (on) emit tableRowChanged(currentRow());
}

void TableModel::tableChanged(tbl::Change change, int fieldIndex) {
    Q_UNUSED(fieldIndex);
    if (!attached_) return;
    // Stays set until after tableRowChanged is emitted, so a view that moves its cursor in
    // response can tell that the table moved first. The rollback restores the earlier value, so a
    // nested change does not clear the flag for the outer one.
    QScopedValueRollback<bool> following(following_, true);
    switch (change) {
        case tbl::Change::DataSet:
            refreshAll();
            break;
        case tbl::Change::Field:
            fitRows();
            cellsChanged(currentRow(), currentRow());
            // Returns instead of breaking out, so a changed field value is not announced as a move
            // to another row.
            return;
        case tbl::Change::Record:
        case tbl::Change::State:
            fitRows();
            cellsChanged(currentRow(), currentRow());
            if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
            break;
    }
    emit tableRowChanged(currentRow());
}

}  // namespace ctl
