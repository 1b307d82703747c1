/*
 * Converts between the typed values of a table's record and the texts an operator reads or types.
 * A field holds no value of its own: reads go to the table, and a write is converted to the
 * field's type before the table gets it. Typed text takes the longest way, through the edit mask
 * first, while grids can format a value they pass in directly.
 */
#include "platform/table/field.h"

#include <cmath>

#include "platform/table/errors.h"
#include "platform/table/table.h"
#include "platform/table/text_format.h"

namespace tbl {

namespace {

// A value of another type put into a text field, in the program's formats.
QString textOfValue(const QVariant& v) {
    // Floating numbers, dates and times get the program's formats; an int or a bool takes
    // QVariant's own text.
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return text::formatNumber(v.toDouble());
        case QMetaType::QDate:
            return text::formatDate(v.toDate());
        case QMetaType::QTime:
            return text::formatTime(v.toTime());
        default:
            return v.toString();
    }
}

}  // namespace

Field::Field(Table& table, int index, QString name, FieldType type, int size, FieldKind kind)
    : table_(table), index_(index), name_(std::move(name)), type_(type), size_(size), kind_(kind) {}

QVariant Field::value() const {
    return table_.fieldValue(*this);
}

bool Field::isNull() const {
    return value().isNull();
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.isNull()) return 0;
    // A text field can be read as a number: text that does not parse counts as 0, like an empty
    // field.
    if (type_ == FieldType::String) return text::parseNumber(v.toString()).value_or(0);
    return v.toDouble();
}

int Field::asInteger() const {
    // llround() rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return int(std::llround(asFloat()));
}

QDate Field::asDate() const {
    return value().toDate();
}

QTime Field::asTime() const {
    return value().toTime();
}

bool Field::asBoolean() const {
    return value().toBool();
}

void Field::setValue(const QVariant& value) {
    // convert() runs first, so a value it refuses never reaches the record.
    table_.setFieldValue(*this, convert(value));
}

void Field::setAsString(const QString& text) {
    // An empty text empties the field instead of being parsed; a Boolean would otherwise become
    // false. A String field needs no special case, since convert() turns an empty text into null.
    if (text.isEmpty() && type_ != FieldType::String) {
        clear();
        return;
    }
    setValue(text);
}

void Field::setEditText(const QString& text) {
    QString stored = text;
    if (!editMask.isEmpty()) {
        // The mask returns no value for a refusal but an empty text for blank input, which goes on
        // to clear the field.
        const auto masked = editMask.apply(text);
        if (!masked) {
            throw ConversionError(
                QStringLiteral("'%1' ei kelpaa kenttään %2").arg(text.trimmed(), name_));
        }
        stored = *masked;
    }
    setAsString(stored);
}

QString Field::editText() const {
    return editTextOf(value());
}

QString Field::displayText() const {
    return displayTextOf(value());
}

QString Field::editTextOf(const QVariant& v) const {
    if (v.isNull()) return QString();
    switch (type_) {
        case FieldType::Float:
            return text::formatNumber(v.toDouble());
        case FieldType::Date:
            return text::formatDate(v.toDate());
        case FieldType::Time:
            return text::formatTime(v.toTime());
        case FieldType::Boolean:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case FieldType::String:
            break;
    }
    return v.toString();
}

QString Field::displayTextOf(const QVariant& v) const {
    // A display format has no effect on Boolean and String fields, which fall through to the edit
    // text.
    if (v.isNull() || displayFormat.isEmpty()) return editTextOf(v);
    if (type_ == FieldType::Float) return text::formatWithPattern(v.toDouble(), displayFormat);
    if (type_ == FieldType::Time) return v.toTime().toString(displayFormat);
    if (type_ == FieldType::Date) return v.toDate().toString(displayFormat);
    return editTextOf(v);
}

QVariant Field::convert(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return QVariant();
    const bool isText = v.typeId() == QMetaType::QString;
    switch (type_) {
        case FieldType::String: {
            QString s = isText ? v.toString() : textOfValue(v);
            // A size of 0 or less means no limit. The cut is silent and also applies to texts made
            // from other types.
            if (size_ > 0 && s.size() > size_) s.truncate(size_);
            // An empty text is stored as null, so a text field has one form of empty.
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        case FieldType::Float: {
            // Only text is parsed and can be refused here; other types take QVariant's conversion.
            if (!isText) return v.toDouble();
            const auto n = text::parseNumber(v.toString());
            if (!n) {
                throw ConversionError(
                    QStringLiteral("'%1' ei ole kelvollinen luku").arg(v.toString()));
            }
            return *n;
        }
        case FieldType::Date: {
            if (!isText) return v.toDate();
            const auto d = text::parseDate(v.toString());
            if (!d) {
                throw ConversionError(
                    QStringLiteral("'%1' ei ole kelvollinen päivämäärä").arg(v.toString()));
            }
            return *d;
        }
        case FieldType::Time: {
            if (!isText) return v.toTime();
            const auto t = text::parseTime(v.toString());
            if (!t) {
                throw ConversionError(
                    QStringLiteral("'%1' ei ole kelvollinen kellonaika").arg(v.toString()));
            }
            return *t;
        }
        case FieldType::Boolean:
            if (isText) {
                const QString s = v.toString().trimmed().toLower();
                // Other texts read as false without an error; the "True" that editTextOf() writes
                // reads back as true.
                return s == QLatin1String("true") || s == QLatin1String("1");
            }
            return v.toBool();
    }
    return v;
}

}  // namespace tbl
