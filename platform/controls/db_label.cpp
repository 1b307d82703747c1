/*
 * Shows the display text of a bound field, read at construction and again on each change the link
 * passes on.
 */
#include "platform/controls/db_label.h"

namespace ctl {

DBLabel::DBLabel(tbl::Table& table, const QString& fieldName, QWidget* parent)
    : QLabel(parent), link_(table, fieldName, [this](tbl::Change) { reload(); }) {
    reload();
}

void DBLabel::reload() {
    const tbl::Field* f = field();
    setText(f ? f->displayTextOf(valueOf(*f)) : QString());
}

}  // namespace ctl
