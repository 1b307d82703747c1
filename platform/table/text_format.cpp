#include "platform/table/text_format.h"

#include <QRegularExpression>
#include <cmath>

namespace tbl::text {

QString formatNumber(double value) {
    if (value == 0) value = 0;  // no "-0"
    // Whole numbers (bands, QSO numbers, points) are most of what the filters and lists format:
    // the same digits without the general conversion.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

std::optional<double> parseNumber(const QString& text) {
    QString normal = text.trimmed();
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    if (normal.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString formatDate(const QDate& date) {
    return date.toString(QStringLiteral("d.M.yyyy"));
}

std::optional<QDate> parseDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString formatTime(const QTime& time) {
    return time.toString(QStringLiteral("H:mm:ss"));
}

std::optional<QTime> parseTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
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
    if (whole < 0) number.prepend(QLatin1Char('-'));
    return number + pattern.mid(digits);
}

}  // namespace tbl::text
