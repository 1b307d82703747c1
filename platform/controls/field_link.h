#pragma once

#include <QString>
#include <functional>

#include "platform/table/table.h"

class QWidget;

namespace ctl {

// Ties a bound control to one field of a table: calls back when the table changes in a way the
// control shows (a move, a new view, an edit state, a change of this field) and finds the
// field object by name, so that the control can be made before the table opens. The table must
// outlive it.
class FieldLink {
  public:
    using Callback = std::function<void(tbl::Change change)>;

    FieldLink(tbl::Table& table, QString fieldName, Callback onChange);
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    tbl::Table& table() const { return table_; }
    const QString& fieldName() const { return fieldName_; }
    // The field object, or null while the table has no such field (not opened yet).
    tbl::Field* field() const { return table_.findField(fieldName_); }

  private:
    tbl::Table& table_;
    QString fieldName_;
    tbl::Subscription listener_;
};

// The field's value in the current record; empty when a calculation fails, so that showing a
// value never throws.
QVariant valueOf(const tbl::Field& field) noexcept;

// Writes a text that the user typed into a field: the table goes into edit state and the text
// goes through Field::setEditText. A refused text is shown in the error box (parent: the
// control) and an edit state begun only for it is dropped again. False when refused.
bool storeTypedText(QWidget* parent, tbl::Field& field, const QString& text);

// The text that an editor starts with: the field's edit text, fitted to its edit mask where the
// mask is shorter (a time "14:05:00" is edited as "14:05" under the mask "!90:00").
QString editorTextOf(const tbl::Field& field, const QVariant& value);
// How many characters an editor of the field takes: the mask's length, else the field's size;
// 0 for no limit.
int editorMaxLength(const tbl::Field& field);

}  // namespace ctl
