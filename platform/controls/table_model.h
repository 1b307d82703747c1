#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "platform/controls/grid_column.h"
#include "platform/table/table.h"

namespace ctl {

// The rows of a table's view as an item model, one model column per grid column.
//
// Rows are the table's records in view order; while the table is in insert state the new,
// unstored record is one more row at the end and is the current row. An empty open table shows
// one blank row, so that typing into it starts the first record.
// Display text is the field's display text, edit text its edit text (fitted to its mask).
class TableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit TableModel(tbl::Table& table, QObject* parent = nullptr);

    tbl::Table& table() const { return table_; }

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int pos) const { return columns_.at(size_t(pos)); }
    // The field a column shows, or null when the table has none of that name.
    tbl::Field* fieldAt(int pos) const;
    // A column can be edited: not read-only, and its field is a stored field that is not
    // read-only.
    bool isEditable(int pos) const;
    void setColumnVisible(int pos, bool visible) { columns_.at(size_t(pos)).visible = visible; }

    // The row of the table's current record (the new record in insert state); -1 when closed.
    int currentRow() const;
    // True for the new record's row and for the blank row of an empty table.
    bool isNewRow(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sets the field of the current row from an edited text: the table goes into edit state
    // and the text goes through Field::setEditText. A refused text is shown with showError
    // (parent: the model's parent widget) and the field keeps its value; returns false then.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Colours of the fixed cells (titles and row indicators).
    QColor fixedColor = QColor(182, 208, 226);
    QColor titleColor = QColor(0, 0, 128);

    // True while the model follows a change of the table (a view must not move the table then).
    bool following() const { return following_; }

    // A detached model shows no rows and does not follow the table, as a grid whose data source
    // was taken away; attached again, it shows the table's view as it is then.
    void setAttached(bool on);
    bool attached() const { return attached_; }

  signals:
    // The table's current record is now at this row.
    void tableRowChanged(int row);

  private:
    void tableChanged(tbl::Change change, int fieldIndex);
    int wantedRows() const;
    void refreshAll();
    void fitRows();
    void cellsChanged(int firstRow, int lastRow);
    QVariant valueAt(int row, const tbl::Field& field) const;

    tbl::Table& table_;
    std::vector<GridColumn> columns_;
    int rows_ = 0;
    tbl::Subscription listener_;
    bool following_ = false;
    bool setting_ = false;
    bool attached_ = true;
};

}  // namespace ctl
