#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

#include "platform/table/edit_mask.h"

namespace tbl {

class Table;

enum class FieldType { Float, Date, Time, String, Boolean };
enum class FieldKind { Data, Calculated, Lookup };

// A field object: the program's view of one column of its table's current record (or of the
// record being calculated or filtered). Values are held as QVariant: double, QDate, QTime,
// QString or bool; an empty field is a null QVariant.
class Field {
  public:
    Field(Table& table, int index, QString name, FieldType type, int size, FieldKind kind);

    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    int size() const { return size_; }
    FieldKind kind() const { return kind_; }
    int index() const { return index_; }
    Table& table() const { return table_; }

    bool isNull() const;
    QVariant value() const;
    double asFloat() const;  // empty reads 0
    int asInteger() const;   // rounded
    QString asString() const { return editText(); }
    QDate asDate() const;
    QTime asTime() const;
    bool asBoolean() const;

    // Setting a value puts it into the current record (which must be edited or inserted),
    // cuts a text to the field's size and fires the change event.
    void setValue(const QVariant& value);
    void setAsFloat(double value) { setValue(value); }
    void setAsInteger(int value) { setValue(double(value)); }
    void setAsDate(const QDate& value) { setValue(value); }
    void setAsTime(const QTime& value) { setValue(value); }
    void setAsBoolean(bool value) { setValue(value); }
    // Converts a text in the program's formats; throws ConversionError when it does not.
    void setAsString(const QString& text);
    void clear() { setValue(QVariant()); }

    // The value as edited, without display format; empty for an empty field.
    QString editText() const;
    // The value as shown in grids and bound controls.
    QString displayText() const;
    // A text typed by the operator: the edit mask is checked first.
    void setEditText(const QString& text);

    QString displayFormat;
    EditMask editMask;
    bool rightAligned = false;
    bool readOnly = false;
    std::function<void(Field&)> OnChange;

    // Looked-up fields: the value of resultField in the lookup table's row whose keyField equals
    // this table's sourceField.
    struct Lookup {
        Table* table = nullptr;
        QString sourceField, keyField, resultField;
    } lookup;

    // Formatting of any value of this field, for grids reading rows that are not current.
    QString editTextOf(const QVariant& value) const;
    QString displayTextOf(const QVariant& value) const;
    QVariant convert(const QVariant& value) const;  // to this field's type, or throws

  private:
    friend class Table;
    Table& table_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    FieldKind kind_;
};

}  // namespace tbl
