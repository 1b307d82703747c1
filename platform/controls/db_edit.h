#pragma once

#include <QLineEdit>

#include "platform/controls/cp1252_validator.h"
#include "platform/controls/field_link.h"

namespace ctl {

// An edit bound to a field of the current record. Unfocused it shows the field's display text
// ("0 km"), focused its edit text. Text the user typed is written into the field when the user
// finishes (Enter or leaving the control): the table goes into edit state and the text goes
// through Field::setEditText; a refused text is shown in the error box and the control shows
// the field's value again. Esc undoes the typing. The record is stored by whoever moves or
// posts the table. QLineEdit::setReadOnly gives a read-only display (the totals).
// textChanged fires whenever the shown text changes, by typing or by a move of the table.
class DBEdit : public QLineEdit {
    Q_OBJECT

  public:
    DBEdit(tbl::Table& table, const QString& fieldName, QWidget* parent = nullptr);

    tbl::Table& table() const { return link_.table(); }
    tbl::Field* field() const { return link_.field(); }
    // Writes typed text into the field now; false when it was refused. Nothing happens when
    // the user has not changed the text.
    bool commit();
    // Shows the field's value again, dropping any typing.
    void reload();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void tableChanged(tbl::Change change);
    void showValue();

    FieldLink link_;
    Cp1252Validator* validator_;
    bool typed_ = false;
    bool showing_ = false;
};

}  // namespace ctl
