#pragma once

#include <QComboBox>

#include "platform/controls/field_link.h"

namespace ctl {

// A pick list bound to a field of the current record, listing the values of a field of another
// table (the list table) in that table's view order. Choosing an entry stores its value in the
// bound field (the table goes into edit state first), makes the entry's record the list table's
// current record, and then emits clicked(). Nothing but the listed values can be chosen; with
// an empty list table nothing at all. A value of the field that is not listed shows as empty.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT

  public:
    DBLookupComboBox(tbl::Table& table, const QString& fieldName, QWidget* parent = nullptr);

    tbl::Table& table() const { return link_.table(); }
    tbl::Field* field() const { return link_.field(); }
    // The list table and its field whose values are listed and stored.
    void setListSource(tbl::Table& listTable, const QString& keyField);
    tbl::Table* listTable() const { return listTable_; }
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }

  signals:
    // After the user chose an entry.
    void clicked();

  private:
    void tableChanged(tbl::Change change);
    void readList();
    void showValue();
    void choose(int index);

    FieldLink link_;
    tbl::Table* listTable_ = nullptr;
    QString keyField_;
    tbl::Subscription listListener_;
    bool showing_ = false;
};

}  // namespace ctl
