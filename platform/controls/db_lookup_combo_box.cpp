/*
 * Fills a combo box with the values of one field of a list table and keeps the selection on the
 * bound field's value. A change of the bound table only selects again, while a new data set in the
 * list table rebuilds the entries first. A user's pick goes through choose, which moves the list
 * table and then writes the field.
 */
#include "platform/controls/db_lookup_combo_box.h"

#include <QScopedValueRollback>

#include "platform/controls/show_error.h"

namespace ctl {

DBLookupComboBox::DBLookupComboBox(tbl::Table& table, const QString& fieldName, QWidget* parent)
    : QComboBox(parent),
      link_(table, fieldName, [this](tbl::Change change) { tableChanged(change); }) {
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::choose);
}

void DBLookupComboBox::setListSource(tbl::Table& listTable, const QString& keyField) {
    listTable_ = &listTable;
    keyField_ = keyField;
    listListener_ = listTable.addListener([this](tbl::Change change, int) {
        if (change == tbl::Change::DataSet) readList();
    });
    readList();
}

void DBLookupComboBox::readList() {
    {
        // While this is set, choose ignores signals that come from refilling the box.
        QScopedValueRollback<bool> showing(showing_, true);
        clear();
        const tbl::Field* key =
            listTable_ && listTable_->active() ? listTable_->findField(keyField_) : nullptr;
        for (int row = 0; key && row < listTable_->recordCount(); ++row) {
            addItem(key->editTextOf(listTable_->viewValue(row, *key)));
        }
    }
    showValue();
}

void DBLookupComboBox::tableChanged(tbl::Change) {
    showValue();
}

void DBLookupComboBox::showValue() {
    QScopedValueRollback<bool> showing(showing_, true);
    const tbl::Field* f = field();
    const QString text = f ? f->editTextOf(valueOf(*f)) : QString();
    // Index -1 leaves the box empty, both for an empty text and for one that findText does not
    // find.
    setCurrentIndex(text.isEmpty() ? -1
                                   : findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void DBLookupComboBox::choose(int index) {
    tbl::Field* f = field();
    if (showing_ || !f || !listTable_ || index < 0 || index >= count()) return;
    const QString key = itemText(index);
    // Entries count from 0 and records from 1, so entry 2 moves to record 3.
    const bool done = guarded(this, [&] {
        // The entry's own record: entries are the list table's rows in view order.
        listTable_->moveToRecNo(index + 1);
        table().edit();
        f->setEditText(key);
    });
    // After a refusal the box still shows the picked entry, so it returns to the field's value.
    if (!done) {
        showValue();
        return;
    }
    emit clicked();
}

}  // namespace ctl
