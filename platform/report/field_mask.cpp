/*
 * Formats a field's value for a report by its type; without a mask, or for a null field, the
 * display text is used.
 */
#include "platform/report/field_mask.h"

#include "platform/table/field.h"
#include "platform/table/text_format.h"

namespace rpt {

QString fieldText(const tbl::Field& field, const QString& mask) {
    if (mask.isEmpty() || field.isNull()) return field.displayText();
    const QVariant value = field.value();
    switch (field.type()) {
        // QDate reads "MM" as the month, so "dd.mm" becomes "dd.MM" and 5 March prints as "05.03".
        case tbl::FieldType::Date:
            // In a date's mask "m" is the month.
            return value.toDate().toString(QString(mask).replace(QLatin1Char('m'), 'M'));
        case tbl::FieldType::Time:
            return value.toTime().toString(mask);
        case tbl::FieldType::Float:
            return tbl::text::formatWithPattern(value.toDouble(), mask);
        case tbl::FieldType::String:
        // A mask has no effect on these types.
        case tbl::FieldType::Boolean:
            break;
    }
    return field.displayText();
}

}  // namespace rpt
