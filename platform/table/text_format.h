#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// The program's fixed locale: short date d.M.yyyy, long time H:mm:ss, decimal separator ","
// (input also takes "."). Every text of a date, time or number goes through these.
namespace tbl::text {

// Shortest general form with up to 15 significant digits: 25, 34,9, 0,5.
QString formatNumber(double value);
std::optional<double> parseNumber(const QString& text);

QString formatDate(const QDate& date);
std::optional<QDate> parseDate(const QString& text);

QString formatTime(const QTime& time);
// Takes H:mm:ss and H:mm (14:05 is 14:05:00).
std::optional<QTime> parseTime(const QString& text);

// A display format of a number field: a run of "0" digits and a literal suffix ("000", "0 km").
QString formatWithPattern(double value, const QString& pattern);

// Rounds half away from zero, as the display formats do.
qint64 roundHalfAway(double value);

// The digits of a number that is not negative, zero-filled to at least `width` places, appended:
// dates and times written by hand, as Qt's formats are slow for every row of a long pass.
void appendDigits(QString& text, int value, int width);

}  // namespace tbl::text
