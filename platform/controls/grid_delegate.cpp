/*
 * Makes the grid's cell editors, loads them from the model, writes their text back and offers
 * their key presses to the grid. The grid learns of each editor as it is created. The first typing
 * or pick marks the editor and has the grid start the edit; from then on setEditorData leaves its
 * text alone.
 */
#include "platform/controls/grid_delegate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/controls/cp1252_validator.h"
#include "platform/controls/db_grid.h"
#include "platform/controls/field_link.h"

namespace ctl {

namespace {

// Set on an editor once the user has typed into it.
constexpr char typedProperty[] = "tuiskuriTyped";

// An editor without the property gives an invalid variant, which reads as false.
bool wasTyped(const QWidget* editor) {
    return editor->property(typedProperty).toBool();
}

}  // namespace

GridDelegate::GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    Q_UNUSED(option);
    const TableModel* model = grid_->tableModel();
    const GridColumn& column = model->column(index.column());
    const tbl::Field* field = model->fieldAt(index.column());
    QWidget* editor = nullptr;
    if (!column.pickList.isEmpty()) {
        auto* box = new QComboBox(parent);
        // Must come first: the validator, the completer and lineEdit() all need the line edit that
        // this creates.
        box->setEditable(true);
        // Otherwise Enter would add the typed text to the drop-down's entries.
        box->setInsertPolicy(QComboBox::NoInsert);
        // An editable combo box completes from its entries by default, which would change what the
        // user types.
        box->setCompleter(nullptr);
        box->addItems(column.pickList);
        if (field) box->setValidator(Cp1252Validator::forField(*field, box));
        editor = box;
        // textEdited is emitted for the user's typing but not for text set by code, so loading the
        // cell does not mark the editor as typed. A pick from the list does not emit it either,
        // hence the second connection.
        connect(box->lineEdit(), &QLineEdit::textEdited, grid_, [this, box] { typed(box); });
        connect(box, &QComboBox::activated, grid_, [this, box] { typed(box); });
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        if (field) {
            line->setValidator(Cp1252Validator::forField(*field, line));
            if (const int length = editorMaxLength(*field); length > 0) line->setMaxLength(length);
        }
        connect(line, &QLineEdit::textEdited, grid_, [this, line] { typed(line); });
        editor = line;
    }
    if (column.font) editor->setFont(*column.font);
    grid_->editorOpened(editor, index);
    return editor;
}

void GridDelegate::typed(QWidget* editor) const {
    // Marked before startEdit, so that a refresh caused by the new edit state finds the mark and
    // keeps the typed text.
    editor->setProperty(typedProperty, true);
    grid_->startEdit();
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Called again when the record changes; what the user has typed stays.
    if (wasTyped(editor)) return;
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setEditText(text);
        box->lineEdit()->selectAll();  // typing replaces the cell, as in a line edit
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    // This override returns nothing, so the model's answer is kept for lastCommitOk().
    lastCommitOk_ = model->setData(index, editorText(editor), Qt::EditRole);
}

QString GridDelegate::editorText(const QWidget* editor) {
    if (const auto* box = qobject_cast<const QComboBox*>(editor)) return box->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
    return QString();
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // False lets the key go on to the editor. Key presses never reach the base class, so its
        // own handling of Tab, Enter and Esc does not apply here.
        return grid_->editorKey(static_cast<QKeyEvent*>(event));
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace ctl
