/*
 * Keeps the grid's current cell and the table's current record together in both directions. A move
 * of the table reaches `followTable`, which selects the matching row; a move in the grid reaches
 * `currentChanged`, which moves the table and then calls `followTable` to show where it really
 * ended up. `editor_` is the one open cell editor, and the column and row moves first call
 * `commitEditor` and give up if its text is refused. Keys pass through `keyPressHook`, then
 * `navigationKey`, then the base view.
 */
#include "platform/controls/db_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include "platform/controls/grid_delegate.h"
#include "platform/controls/show_error.h"

namespace ctl {

DBGrid::DBGrid(tbl::Table& table, QWidget* parent)
    : QTableView(parent), model_(new TableModel(table, this)), delegate_(new GridDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a narrow column cuts its text off, without an ellipsis
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    fitRowHeight();

    connect(model_, &TableModel::tableRowChanged, this, &DBGrid::followTable);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.column()); });
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
            // Moves of the focus between the grid and its own cell editor do not count as
            // entering.
            if (inside(now) && !inside(old)) emit gridEntered();
        });
}

DBGrid::~DBGrid() {
    // The base destructors can still change the focus, and the handler would then run on a grid
    // whose own part is already gone.
    disconnect(focusWatch_);
}

void DBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitRowHeight();
}

// Rows as high as the cell font needs, not as the style's default.
void DBGrid::fitRowHeight() {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

// --- columns ------------------------------------------------------------------------------

void DBGrid::setColumns(std::vector<GridColumn> columns) {
    model_->setColumns(std::move(columns));
    applyColumns();
    followTable(model_->currentRow());
}

void DBGrid::applyColumns() {
    const auto& columns = model_->columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        // The given width is a minimum: 40 with a title that needs 55 gives 55.
        setColumnWidth(i, std::max(columns[size_t(i)].width, fittingWidth(i)));
        setColumnHidden(i, !columns[size_t(i)].visible);
    }
}

// Measured as the header and the cells measure their texts, with the style's margins; the
// header measures its titles in bold, as a style may draw them.
int DBGrid::fittingWidth(int pos) const {
    const GridColumn& c = column(pos);
    QHeaderView* header = horizontalHeader();
    QStyleOptionHeader title;
    title.initFrom(header);
    QFont bold = header->font();
    bold.setBold(true);
    title.fontMetrics = QFontMetrics(bold);
    title.text = c.title;
    title.section = pos;
    int width = header->style()
                    ->sizeFromContents(QStyle::CT_HeaderSection, &title, QSize(), header)
                    .width();
    if (!c.widest.isEmpty()) {
        QStyleOptionViewItem cell;
        initViewItemOption(&cell);
        cell.font = c.font.value_or(font());
        cell.fontMetrics = QFontMetrics(cell.font);
        cell.features |= QStyleOptionViewItem::HasDisplay;
        cell.text = c.widest;
        cell.displayAlignment = c.alignment;
        // The grid line is drawn inside the column's width, so the text needs one pixel more.
        const int line = showGrid() ? 1 : 0;
        width = std::max(
            width,
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).width() +
                line);
    }
    return width;
}

int DBGrid::columnPosition(const QString& fieldName) const {
    const auto& columns = model_->columns();
    for (int i = 0; i < int(columns.size()); ++i) {
        if (columns[size_t(i)].field.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void DBGrid::setColumnVisible(int pos, bool visible) {
    if (pos < 0 || pos >= int(columns().size())) return;
    model_->setColumnVisible(pos, visible);
    setColumnHidden(pos, !visible);
    if (!visible && selectedColumn() == pos) {
        // The selection leaves a column that is being hidden, to the nearest shown one on the
        // right or, failing that, on the left. With no other shown column it stays.
        int other = shownColumnAfter(pos, +1);
        if (other < 0) other = shownColumnAfter(pos, -1);
        if (other >= 0) selectColumn(other);
    }
}

bool DBGrid::isColumnVisible(int pos) const {
    return pos >= 0 && pos < int(columns().size()) && column(pos).visible;
}

int DBGrid::shownColumnAfter(int pos, int step) const {
    // Starts one step away from `pos`, so -1 and the column count are valid starts for finding the
    // first and last shown column. With column 1 of four hidden, a step of +1 from 0 gives 2.
    for (int i = pos + step; i >= 0 && i < int(columns().size()); i += step) {
        if (isColumnVisible(i)) return i;
    }
    return -1;
}

int DBGrid::firstShownColumn() const {
    return shownColumnAfter(-1, +1);
}

int DBGrid::lastShownColumn() const {
    return shownColumnAfter(int(columns().size()), -1);
}

bool DBGrid::isColumnEditable(int pos) const {
    if (gridReadOnly_ || !model_->isEditable(pos)) return false;
    // The hook can only forbid editing; it cannot open a column that the grid or the model keeps
    // read-only.
    return !(columnReadOnly && columnReadOnly(pos));
}

int DBGrid::selectedColumn() const {
    const QModelIndex current = currentIndex();
    // Without a current cell, as after a model reset, the last column used still counts as
    // selected.
    return current.isValid() ? current.column() : currentColumn_;
}

QString DBGrid::selectedField() const {
    const int pos = selectedColumn();
    return pos >= 0 && pos < int(columns().size()) ? column(pos).field : QString();
}

// --- following the table ------------------------------------------------------------------

void DBGrid::followTable(int row) {
    // An editor belongs to the record it was opened on, in the edit that was going on then.
    const bool editEnded = tableWasEditing_ && !table().editing();
    // The editor must go before the current cell moves, since Qt's view commits an open editor on
    // such a move and would write text whose edit is over.
    if (editor_ && (row != editorIndex_.row() || editEnded)) discardEditor();
    tableWasEditing_ = table().editing();
    if (row < 0 || row >= model_->rowCount()) return;
    // The column is kept from row to row; only when it is hidden does the first shown one take its
    // place.
    int pos = isColumnVisible(currentColumn_) ? currentColumn_ : firstShownColumn();
    if (pos < 0) return;
    const QModelIndex index = model_->index(row, pos);
    if (currentIndex() != index) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    scrollTo(index);
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    currentColumn_ = current.column();
    // A change that comes from following the table must not move the table again. This also ends
    // the round trip through `followTable`, whose new cell lies on the table's own row.
    if (model_->following() || current.row() == model_->currentRow()) return;
    const int row = current.row();
    if (!model_->isNewRow(row)) {
        guarded(this, [&] {
            tbl::Table& t = table();
            // A new record that nobody has typed into is dropped, not stored, by moving off.
            if (t.state() == tbl::State::Insert && !t.modified()) t.cancel();
            // Record numbers start at 1 and rows at 0, so row 4 is record 5.
            t.moveToRecNo(row + 1);
        });
    }
    // Where the table is now, whether it moved or refused (a record that could not be stored).
    followTable(model_->currentRow());
}

void DBGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    const QModelIndex current = currentIndex();
    // When `currentChanged` has put the current cell back after a refused move, the press can
    // leave the selection elsewhere; this brings the two together again.
    if (current.isValid() && !selectionModel()->isSelected(current)) {
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    }
}

void DBGrid::reset() {
    // The base reset removes the open editors, so the pointer is dropped before it could refer to
    // a dead one.
    editor_ = nullptr;
    QTableView::reset();
}

// --- editing ------------------------------------------------------------------------------

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the table's current record can be edited, so a cell on another row gets no editor until
    // the table has moved there.
    if (!index.isValid() || index.row() != model_->currentRow() ||
        !isColumnEditable(index.column())) {
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

void DBGrid::editorOpened(QWidget* editor, const QModelIndex& index) {
    editor_ = editor;
    editorIndex_ = index;
    // `followTable` compares against this to notice that the edit has ended under the open editor.
    tableWasEditing_ = table().editing();
}

void DBGrid::startEdit() {
    if (!editor_ || table().editing()) return;
    // If the table refuses the edit state, the editor closes and its text is dropped, as there
    // would be nowhere to store it.
    if (!guarded(this, [this] { table().edit(); })) discardEditor();
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Forgotten before the base call, which can move the focus or the current cell and so lead
    // back into this class.
    if (editor == editor_) editor_ = nullptr;
    QTableView::closeEditor(editor, hint);
}

void DBGrid::discardEditor() {
    // Closing alone commits nothing, so the typed text is lost; `commitEditor` is the way to keep
    // it.
    if (QWidget* editor = editor_) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DBGrid::commitEditor() {
    QWidget* editor = editor_;
    if (!editor) return true;
    commitData(editor);
    const bool stored = delegate_->lastCommitOk();
    // Storing can move or end the table's edit, and `followTable` may then have closed this editor
    // already. It closes after a refused text too, and the false result stops the caller's move.
    if (editor_ == editor) closeEditor(editor, QAbstractItemDelegate::NoHint);
    return stored;
}

void DBGrid::escape() {
    if (QWidget* editor = editor_) {
        // Compared before the editor goes. With an editor that is open but unchanged, one Esc both
        // closes it and cancels the record's edit.
        const bool typed =
            GridDelegate::editorText(editor) != editorIndex_.data(Qt::EditRole).toString();
        discardEditor();
        if (typed) return;  // the first Esc only undoes the typing in the cell
    }
    guarded(this, [this] { table().cancel(); });
}

// --- moves --------------------------------------------------------------------------------

void DBGrid::selectColumn(int pos) {
    if (!commitEditor()) return;
    // A hidden column stands for the next shown one on its right; if there is none, the selection
    // stays.
    if (!isColumnVisible(pos)) pos = shownColumnAfter(pos, +1);
    const int row = model_->currentRow();
    if (pos < 0 || row < 0 || row >= model_->rowCount()) return;
    const QModelIndex index = model_->index(row, pos);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void DBGrid::selectNextColumn() {
    if (!commitEditor()) return;
    const int next = shownColumnAfter(selectedColumn(), +1);
    if (next >= 0) {
        selectColumn(next);
        return;
    }
    // Past the last shown column the selection goes to the first one of the next row. If the row
    // cannot change, it still goes to the first column, of the same row.
    nextRow();
    selectColumn(firstShownColumn());
}

void DBGrid::selectPriorColumn() {
    if (!commitEditor()) return;
    const int prior = shownColumnAfter(selectedColumn(), -1);
    if (prior >= 0) {
        selectColumn(prior);
        return;
    }
    // The mirror of `selectNextColumn`: before the first shown column comes the last one of the
    // row above.
    priorRow();
    selectColumn(lastShownColumn());
}

void DBGrid::home() {
    selectColumn(firstShownColumn());
}

void DBGrid::nextRow() {
    if (!commitEditor()) return;
    guarded(this, [this] {
        tbl::Table& t = table();
        if (!t.active()) return;
        // A new record that nobody has typed into yet is not stored by moving down.
        if (t.state() == tbl::State::Insert && !t.modified()) return;
        t.checkBrowseMode();
        // With five records, row 4 is the last: 4 >= 5 - 1, so moving down appends a record, while
        // row 3 just moves on. A read-only grid stays where it is.
        if (t.isEmpty() || t.currentRow() >= t.recordCount() - 1) {
            if (!gridReadOnly_) t.append();
        } else {
            t.next();
        }
    });
}

void DBGrid::priorRow() {
    if (!commitEditor()) return;
    guarded(this, [this] {
        tbl::Table& t = table();
        if (!t.active()) return;
        // Moving up from an untouched new record drops it.
        if (t.state() == tbl::State::Insert && !t.modified()) {
            t.cancel();
            return;
        }
        t.prior();
    });
}

// --- keys ---------------------------------------------------------------------------------

bool DBGrid::navigationKey(QKeyEvent* event) {
    // Shift is let through, because Shift+Tab arrives as Backtab with the Shift modifier set.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (event->key()) {
        case Qt::Key_Down:
            nextRow();
            return true;
        case Qt::Key_Up:
            priorRow();
            return true;
        case Qt::Key_Tab:
            selectNextColumn();
            return true;
        case Qt::Key_Backtab:
            selectPriorColumn();
            return true;
        case Qt::Key_Escape:
            escape();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter works both ways: it stores and closes an open editor, or opens one on the
            // current cell.
            if (editor_) {
                commitEditor();
            } else {
                edit(currentIndex());
            }
            return true;
        default:
            return false;
    }
}

bool DBGrid::editorKey(QKeyEvent* event) {
    // The hook comes first, as in `keyPressEvent`, so a key it uses is taken whether or not a cell
    // is being edited.
    if (keyPressHook && keyPressHook(event)) return true;
    return navigationKey(event);
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (QWidget* editor = editor_) {
        // A key that the editor leaves unused travels up to its parent, the grid. Sending it back
        // would go round for ever, so it is ignored here and passes on to the grid's own parent;
        // `forwarding_` marks the keys sent down below.
        if (forwarding_ || editor->hasFocus() ||
            editor->isAncestorOf(QApplication::focusWidget())) {
            // The editor did not want this key.
            event->ignore();
            return;
        }
        // A key sent to the grid itself while its editor is open goes on to the editor.
        QScopedValueRollback<bool> forwarding(forwarding_, true);
        QCoreApplication::sendEvent(editor, event);
        return;
    }
    if (keyPressHook && keyPressHook(event)) return;
    if (navigationKey(event)) return;
    QTableView::keyPressEvent(event);
}

void DBGrid::setAttached(bool on) {
    // The editor closes while the model is still attached to the table; its text is not stored.
    if (!on) discardEditor();
    model_->setAttached(on);
}

// --- hint ---------------------------------------------------------------------------------

void DBGrid::setHintText(const QString& text) {
    hint_ = text;
    // A tip already on the screen gets the new text at once; otherwise the next tooltip event
    // shows it.
    if (QToolTip::isVisible() && underMouse()) {
        QToolTip::showText(QCursor::pos(), hint_, viewport());
    }
}

bool DBGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (hint_.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), hint_, viewport());
        }
        // Tooltip events end here even without a hint, so the view never shows tips of single
        // cells.
        return true;
    }
    return QTableView::viewportEvent(event);
}

}  // namespace ctl
