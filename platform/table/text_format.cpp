/*
 * Turns numbers, dates and times into fixed-format text and reads such text back. Dates and times
 * are put together digit by digit through one helper, and Qt's own formatting takes the values
 * that the helper can't. The parsers trim the text and give nullopt for whatever isn't a complete,
 * existing value, so a caller can tell refused text from a real zero.
 */
#include "platform/table/text_format.h"

#include <QRegularExpression>
#include <cmath>

namespace tbl::text {

// Fills the buffer from its end, as the lowest digit comes first: 5 with width 2 writes "5", then
// "0", and appends "05". The loop runs at least once, so 0 gives "0". The buffer limits `width` to
// 12.
void appendDigits(QString& text, int value, int width) {
    char16_t digits[12];
    int count = 0;
    do {
        digits[11 - count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 || count < width);
    text.append(QStringView(digits + 12 - count, count));
}

QString formatNumber(double value) {
    if (value == 0) value = 0;  // no "-0"
    // A whole number below 10^15 has the same 15 significant digits either way, and this way is
    // many times faster.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) {
        return QString::number(qint64(value));
    }
    // Fractions and values from 10^15 up come here; the latter get an exponent, as in "1e+15".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

std::optional<double> parseNumber(const QString& text) {
    QString normal = text.trimmed();
    // Both separators become a point, so "1.234,5" has two and is refused, while "1.234" is a
    // little over one, not a thousand.
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    if (normal.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString formatDate(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        return date.toString(QStringLiteral("d.M.yyyy"));
    }
    QString text;
    text.reserve(10);
    appendDigits(text, date.day(), 1);
    text.append(u'.');
    appendDigits(text, date.month(), 1);
    text.append(u'.');
    appendDigits(text, date.year(), 4);
    return text;
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    // The pattern checks only the shape: 31.2.2024 matches it but is no date.
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString formatTime(const QTime& time) {
    if (!time.isValid()) return time.toString(QStringLiteral("H:mm:ss"));
    QString text;
    text.reserve(8);
    appendDigits(text, time.hour(), 1);
    text.append(u':');
    appendDigits(text, time.minute(), 2);
    text.append(u':');
    appendDigits(text, time.second(), 2);
    return text;
}

std::optional<QTime> parseTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    // Without seconds the third capture is empty and counts as 0; 24:00 fits the pattern but gives
    // an invalid time.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).isEmpty() ? 0 : match.captured(3).toInt());
    if (!time.isValid()) return std::nullopt;
    return time;
}

qint64 roundHalfAway(double value) {
    return qint64(std::round(value));
}

QString formatWithPattern(double value, const QString& pattern) {
    int digits = 0;
    while (digits < pattern.size() && pattern.at(digits) == QLatin1Char('0')) ++digits;
    const qint64 whole = roundHalfAway(value);
    QString number = QString::number(std::llabs(whole)).rightJustified(digits, QLatin1Char('0'));
    // The sign comes after the padding and takes none of its places: -7 with "000" is "-007". It
    // follows the rounded value, so -0.4 shows no minus.
    if (whole < 0) number.prepend(QLatin1Char('-'));
    return number + pattern.mid(digits);
}

}  // namespace tbl::text
