#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// The text of a table value as the log writers put it in a file: the field's editing text in the
// program's fixed formats, and the empty text for an empty field.
namespace io::field {

// Shortest general form with "," as the decimal separator: 25, 34,9.
QString number(const std::optional<double>& value);
// A display format of a number field: "000" gives 091, "0 km" gives 640 km.
QString withPattern(const std::optional<double>& value, const QString& pattern);
// Short date d.M.yyyy and long time H:mm:ss.
QString date(const QDate& date);
QString time(const QTime& time);

// Four digits HHMM taken from the long time text (hours before the separator, the two minute
// digits after it, each padded to two); a row without a time counts as 00:00.
QString hhmm(const QTime& time);
// Two digits with a leading "0" for one-digit numbers.
QString twoDigits(int number);

// Blanks after the value up to width characters; a longer value stays whole.
QString padded(const QString& value, int width);

}  // namespace io::field
