#pragma once

#include <QCheckBox>

#include "platform/controls/field_link.h"

namespace ctl {

// A check box bound to a field of the current record. It is checked when the field's edit text
// is the checked value, otherwise unchecked. A click by the user puts the table into edit
// state and sets the field to the checked or unchecked value (through Field::setEditText).
// The values are "True"/"False" unless set: for a number field used as a switch, "1"/"2".
class DBCheckBox : public QCheckBox {
    Q_OBJECT

  public:
    DBCheckBox(tbl::Table& table, const QString& fieldName, QWidget* parent = nullptr);

    tbl::Table& table() const { return link_.table(); }
    tbl::Field* field() const { return link_.field(); }
    void setValues(const QString& checkedValue, const QString& uncheckedValue);
    const QString& checkedValue() const { return checked_; }
    const QString& uncheckedValue() const { return unchecked_; }

  private:
    void tableChanged(tbl::Change change);
    void showValue();
    void userClicked(bool checked);

    FieldLink link_;
    QString checked_ = QStringLiteral("True");
    QString unchecked_ = QStringLiteral("False");
};

}  // namespace ctl
