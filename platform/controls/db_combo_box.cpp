/*
 * Carries text between the field and the combo box, with `typed_` marking typing that is not yet
 * stored. Table changes, new items and `reload` lead to `showValue`, which drops such typing; a
 * chosen item goes to `store` at once, and Enter or leaving goes there through `commit` if the
 * flag is set.
 */
#include "platform/controls/db_combo_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <algorithm>

namespace ctl {

DBComboBox::DBComboBox(tbl::Table& table, const QString& fieldName, QWidget* parent)
    : QComboBox(parent),
      link_(table, fieldName, [this](tbl::Change change) { tableChanged(change); }),
      validator_(new Cp1252Validator(this)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // typed text stays as typed
    setValidator(validator_);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!showing_ && index >= 0) store(itemText(index));
    });
    showValue();
}

void DBComboBox::setItems(const QStringList& items) {
    items_ = items;
    fillItems();
}

void DBComboBox::setSorted(bool on) {
    sorted_ = on;
    fillItems();
}

void DBComboBox::fillItems() {
    QStringList items = items_;
    if (sorted_) {
        std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    }
    {
        QScopedValueRollback<bool> showing(showing_, true);
        clear();
        addItems(items);
    }
    showValue();
}

void DBComboBox::tableChanged(tbl::Change) {
    showValue();
}

void DBComboBox::reload() {
    showValue();
}

void DBComboBox::showValue() {
    QScopedValueRollback<bool> showing(showing_, true);
    typed_ = false;
    const tbl::Field* f = field();
    QString text;
    if (f) {
        validator_->setField(*f);
        text = editorTextOf(*f, valueOf(*f));
    }
    // The index is set first because that replaces the edit text. A text that is not among the
    // items gives index -1, and `setEditText` then shows it all the same.
    setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    setEditText(text);
}

bool DBComboBox::store(const QString& text) {
    tbl::Field* f = field();
    // Cleared before storing, so that the loss of focus to an error box does not commit the same
    // text a second time.
    typed_ = false;
    if (!f) return false;
    // An unchanged text neither puts the table into edit state nor emits `changed`.
    if (text == editorTextOf(*f, valueOf(*f))) return true;
    if (!storeTypedText(this, *f, text)) {
        showValue();
        return false;
    }
    emit changed();
    return true;
}

bool DBComboBox::commit() {
    return typed_ ? store(currentText()) : true;
}

void DBComboBox::focusOutEvent(QFocusEvent* event) {
    // Opening the drop-down list also takes the focus, but the user is not leaving then, so the
    // typing stays pending.
    if (event->reason() != Qt::PopupFocusReason) commit();
    QComboBox::focusOutEvent(event);
}

void DBComboBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commit();
            break;
        case Qt::Key_Escape:
            if (typed_) {
                showValue();
                return;
            }
            break;
        default:
            break;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace ctl
