/*
 * Shows the field through `showValue` at each table change and writes it only from `clicked`,
 * which `setChecked` does not emit, so showing a value never stores one.
 */
#include "platform/controls/db_check_box.h"

namespace ctl {

DBCheckBox::DBCheckBox(tbl::Table& table, const QString& fieldName, QWidget* parent)
    : QCheckBox(parent),
      link_(table, fieldName, [this](tbl::Change change) { tableChanged(change); }) {
    connect(this, &QAbstractButton::clicked, this, &DBCheckBox::userClicked);
    showValue();
}

void DBCheckBox::setValues(const QString& checkedValue, const QString& uncheckedValue) {
    checked_ = checkedValue;
    unchecked_ = uncheckedValue;
    showValue();
}

void DBCheckBox::tableChanged(tbl::Change) {
    showValue();
}

void DBCheckBox::showValue() {
    const tbl::Field* f = field();
    setChecked(f && f->editTextOf(valueOf(*f)).compare(checked_, Qt::CaseInsensitive) == 0);
}

void DBCheckBox::userClicked(bool checked) {
    tbl::Field* f = field();
    // Qt has already toggled the box by now, so a refused value has to be shown over again from
    // the field.
    if (!f || !storeTypedText(this, *f, checked ? checked_ : unchecked_)) showValue();
}

}  // namespace ctl
