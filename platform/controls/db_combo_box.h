#pragma once

#include <QComboBox>

#include "platform/controls/cp1252_validator.h"
#include "platform/controls/field_link.h"

namespace ctl {

// An editable drop-down bound to a field of the current record: fixed items to choose from,
// optionally sorted, and any other text can be typed. Choosing an item, or finishing typing
// (Enter, leaving the control), writes the text into the field (the table goes into edit state
// first) and then emits changed(). A refused text is shown in the error box and the control
// shows the field's value again.
class DBComboBox : public QComboBox {
    Q_OBJECT

  public:
    DBComboBox(tbl::Table& table, const QString& fieldName, QWidget* parent = nullptr);

    tbl::Table& table() const { return link_.table(); }
    tbl::Field* field() const { return link_.field(); }
    void setItems(const QStringList& items);
    // Sorted items (letters compared without case), also those set before.
    void setSorted(bool on);
    bool sorted() const { return sorted_; }
    // Writes the shown text into the field now, if the user changed it; false when refused.
    bool commit();
    void reload();

  signals:
    // The user set the field through this control.
    void changed();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void tableChanged(tbl::Change change);
    void showValue();
    void fillItems();
    bool store(const QString& text);

    FieldLink link_;
    Cp1252Validator* validator_;
    QStringList items_;
    bool sorted_ = false;
    bool typed_ = false;
    bool showing_ = false;
};

}  // namespace ctl
