/*
 * Carries text between the field and the edit, with `typed_` marking typing that is not yet
 * stored. Table changes, gaining the focus and `reload` lead to `showValue`, which drops such
 * typing; Enter and leaving lead to `commit`, which acts only when the flag is set. `setText`
 * emits no `textEdited`, so showing a value never sets it.
 */
#include "platform/controls/db_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace ctl {

DBEdit::DBEdit(tbl::Table& table, const QString& fieldName, QWidget* parent)
    : QLineEdit(parent),
      link_(table, fieldName, [this](tbl::Change change) { tableChanged(change); }),
      validator_(new Cp1252Validator(this)) {
    setValidator(validator_);
    connect(this, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    showValue();
}

void DBEdit::tableChanged(tbl::Change) {
    showValue();
}

void DBEdit::reload() {
    showValue();
}

void DBEdit::showValue() {
    QScopedValueRollback<bool> showing(showing_, true);
    typed_ = false;
    const tbl::Field* f = field();
    if (!f) {
        setText(QString());
        return;
    }
    validator_->setField(*f);
    if (f->rightAligned) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QVariant value = valueOf(*f);
    setText(hasFocus() ? editorTextOf(*f, value) : f->displayTextOf(value));
}

bool DBEdit::commit() {
    tbl::Field* f = field();
    if (!typed_ || !f || isReadOnly()) return true;
    // Cleared before storing, so that the loss of focus to an error box does not commit the same
    // text again.
    typed_ = false;
    const QString typed = text();
    if (typed == editorTextOf(*f, valueOf(*f))) return true;
    const bool stored = storeTypedText(this, *f, typed);
    if (!stored) showValue();
    return stored;
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    showValue();  // the edit text instead of the display text
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    // A popup such as the context menu takes the focus only for a while, so the typing is kept.
    const bool leaving = event->reason() != Qt::PopupFocusReason;
    if (leaving) commit();
    QLineEdit::focusOutEvent(event);
    // The edit no longer has the focus here, so `showValue` brings back the display text.
    if (leaving && !typed_) showValue();
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commit();
            break;
        case Qt::Key_Escape:
            if (typed_) {
                showValue();
                selectAll();
                return;
            }
            break;
        default:
            break;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace ctl
