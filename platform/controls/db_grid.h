#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>
#include <vector>

#include "platform/controls/grid_column.h"
#include "platform/controls/table_model.h"

class QKeyEvent;

namespace ctl {

class GridDelegate;

// A data grid over a table: one row for each record of the table's view, one column for each
// grid column, editable in place.
//
// The table's current record is the grid's current row both ways: selecting a cell on another
// row moves the table there (storing an edited record first), and a move of the table moves the
// selection. Typing into a cell opens an editor and puts the table into edit state; leaving the
// cell writes the text into the field. The record stays in edit state until it is stored by a
// move or a post, or dropped by Esc.
//
// Keys: Up and Down move rows, Down on the last row appends a new record, Up on an untouched
// new record drops it (so does clicking another row); Tab and Shift+Tab move columns (wrapping to
// the next or previous row); Enter opens the editor, or writes the edited cell; Esc first undoes
// the typing of an open editor, then drops the record's edit. Every key, also those typed into an
// editor, first goes to keyPressHook.
//
// Columns keep their positions; a column is shown or hidden by its position. A column is at
// least as wide as its title and its widest text need in the fonts the grid has when the
// columns are set.
class DBGrid : public QTableView {
    Q_OBJECT

  public:
    explicit DBGrid(tbl::Table& table, QWidget* parent = nullptr);
    ~DBGrid() override;

    tbl::Table& table() const { return model_->table(); }
    TableModel* tableModel() const { return model_; }

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    const GridColumn& column(int pos) const { return model_->column(pos); }
    int columnPosition(const QString& fieldName) const;  // the first column of the field; -1
    void setColumnVisible(int pos, bool visible);
    bool isColumnVisible(int pos) const;
    // The width that shows the column's title and its widest text without cutting them.
    int fittingWidth(int pos) const;

    // Called for every key before the grid handles it; return true when the key was consumed.
    std::function<bool(QKeyEvent*)> keyPressHook;
    // Asked before a cell of the column is edited; return true to refuse editing.
    std::function<bool(int column)> columnReadOnly;
    // No editing, no appending at all.
    void setGridReadOnly(bool on) { gridReadOnly_ = on; }
    bool gridReadOnly() const { return gridReadOnly_; }
    bool isColumnEditable(int pos) const;

    // The selected column, and the name of its field (empty when none).
    int selectedColumn() const;
    QString selectedField() const;
    // Column moves of the current row; each first writes an open editor into its field.
    void selectColumn(int pos);
    void selectNextColumn();   // as Tab
    void selectPriorColumn();  // as Shift+Tab
    void home();               // the first shown column
    // Row moves as the keys Down and Up.
    void nextRow();
    void priorRow();
    // Writes an open editor's text into its field; false when the text was refused. Call it
    // before work that stores or leaves the record: an editor still open when the table moves
    // or posts for another reason is dropped with its text.
    bool commitEditor();
    bool isEditing() const { return editor_ != nullptr; }
    using QTableView::edit;
    QWidget* editorWidget() const { return editor_; }

    // Takes the grid off its table and puts it back (TableModel::setAttached); an open editor
    // is dropped.
    void setAttached(bool on);

    void setHintText(const QString& text);
    const QString& hintText() const { return hint_; }

  signals:
    // After a click on a cell; the table is on the clicked row by then.
    void cellClicked(int column);
    // The grid got the focus from another control.
    void gridEntered();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool viewportEvent(QEvent* event) override;
    void keyboardSearch(const QString&) override {}

  public slots:
    void reset() override;

  private:
    friend class GridDelegate;
    // Keys typed into an open editor; true when the grid handled the key.
    bool editorKey(QKeyEvent* event);
    bool navigationKey(QKeyEvent* event);
    void editorOpened(QWidget* editor, const QModelIndex& index);
    void startEdit();
    void escape();
    void discardEditor();
    void followTable(int row);
    void applyColumns();
    void fitRowHeight();
    int firstShownColumn() const;
    int lastShownColumn() const;
    int shownColumnAfter(int pos, int step) const;

    TableModel* model_;
    GridDelegate* delegate_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    bool tableWasEditing_ = false;
    bool gridReadOnly_ = false;
    bool forwarding_ = false;
    int currentColumn_ = -1;
    QString hint_;
    QMetaObject::Connection focusWatch_;
};

}  // namespace ctl
