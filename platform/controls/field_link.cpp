/*
 * Connects controls to table fields: filters the table's changes down to those a control must
 * show, and converts between field values and editor text. The field is looked up by name on each
 * use, so a link made before the table opens starts to work once the field exists.
 */
#include "platform/controls/field_link.h"

#include "platform/controls/show_error.h"
#include "platform/table/field.h"

namespace ctl {

FieldLink::FieldLink(tbl::Table& table, QString fieldName, Callback onChange)
    : table_(table), fieldName_(std::move(fieldName)) {
    listener_ = table_.addListener(
        [this, onChange = std::move(onChange)](tbl::Change change, int fieldIndex) {
            if (change == tbl::Change::Field) {
                // A calculated or looked-up field may follow any field of the record.
                const tbl::Field* f = field();
                // A link to data field 4 skips a change of field 3, but a field of another kind is
                // always refreshed.
                if (!f || (f->kind() == tbl::FieldKind::Data && f->index() != fieldIndex)) return;
            }
            onChange(change);
        });
}

QVariant valueOf(const tbl::Field& field) noexcept {
    try {
        return field.value();
    } catch (...) {
        return QVariant();
    }
}

bool storeTypedText(QWidget* parent, tbl::Field& field, const QString& text) {
    tbl::Table& table = field.table();
    const bool wasEditing = table.editing();
    const bool stored = guarded(parent, [&] {
        table.edit();
        field.setEditText(text);
    });
    // Cancelling an edit that was already under way would lose the user's earlier changes to the
    // record.
    if (!stored && !wasEditing) guarded(parent, [&] { table.cancel(); });
    return stored;
}

QString editorTextOf(const tbl::Field& field, const QVariant& value) {
    const QString text = field.editTextOf(value);
    const int length = field.editMask.length();
    if (length == 0 || text.size() <= length) return text;
    // Formatting the time again avoids cutting it in the middle: with length 5, five past nine
    // becomes "9:05". A null time has nothing to format and takes the plain cut below.
    if (field.type() == tbl::FieldType::Time && !value.isNull()) {
        const QString shortTime = value.toTime().toString(QStringLiteral("H:mm"));
        if (shortTime.size() <= length) return shortTime;
    }
    return text.left(length);
}

int editorMaxLength(const tbl::Field& field) {
    if (!field.editMask.isEmpty()) return field.editMask.length();
    return field.type() == tbl::FieldType::String ? field.size() : 0;
}

}  // namespace ctl
