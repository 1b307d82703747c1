/*
 * Formats table values through the shared table formatter, turning an unset number or an invalid
 * date or time into empty text, except in the HHMM form.
 */
#include "io/field_text.h"

#include "platform/table/text_format.h"

namespace io::field {

QString number(const std::optional<double>& value) {
    return value ? tbl::text::formatNumber(*value) : QString();
}

QString withPattern(const std::optional<double>& value, const QString& pattern) {
    return value ? tbl::text::formatWithPattern(*value, pattern) : QString();
}

QString date(const QDate& date) {
    return date.isValid() ? tbl::text::formatDate(date) : QString();
}

QString time(const QTime& time) {
    return time.isValid() ? tbl::text::formatTime(time) : QString();
}

QString hhmm(const QTime& time) {
    const QString text = time.isValid() ? tbl::text::formatTime(time) : QStringLiteral("00:00");
    // The hour may have one digit, so the split follows the first colon: 9:05:30 gives "9" and
    // "05", hence 0905, without the seconds.
    const qsizetype separator = text.indexOf(QLatin1Char(':'));
    const QString hours = text.left(separator).rightJustified(2, QLatin1Char('0'));
    const QString minutes = text.mid(separator + 1, 2).rightJustified(2, QLatin1Char('0'));
    return hours + minutes;
}

QString twoDigits(int number) {
    // Fills but never cuts: 7 gives 07, 123 stays 123.
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

QString padded(const QString& value, int width) {
    // Passing true instead would cut longer values to width.
    return value.leftJustified(width, QLatin1Char(' '), false);
}

}  // namespace io::field
