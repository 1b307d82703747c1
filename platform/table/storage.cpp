/*
 * Converts field values to and from their stored form, and compares values and texts. Dates and
 * times are stored as texts of fixed width with the largest unit first, so for years 1 to 9999
 * their text order is their order in time. The common forms are read and written by hand, with
 * Qt's conversions for the rest. TextMatch can often answer from the stored bytes, so that a long
 * pass need not build a string for each row.
 */
#include "platform/table/storage.h"

#include "platform/table/text_format.h"

#include <algorithm>

namespace tbl {

namespace {

// The digits of text[from, from + count), or -1 when one is not a digit.
int digitsAt(const QString& text, int from, int count) {
    if (from + count > text.size()) return -1;
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Stored dates are YYYY-MM-DD; read by hand, as Qt's general parser is slow for whole views.
QDate storedDate(const QString& text) {
    if (text.size() != 10 || text.at(4) != '-' || text.at(7) != '-') return {};
    // QDate refuses days that do not exist, so 2023-02-30 comes out invalid and fromStorage()
    // reads it as empty.
    return QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
}

// Stored times are HH:MM:SS.zzz (HH:MM:SS and HH:MM are read too).
QTime storedTime(const QString& text) {
    if (text.size() < 5 || text.at(2) != ':') return {};
    // Missing parts count as 0, so 09:05 is 09:05:00.000. A part that is there but is not digits
    // gives -1, as in 09:05:xx, and makes the whole time invalid.
    const int seconds = text.size() >= 8 && text.at(5) == ':' ? digitsAt(text, 6, 2) : 0;
    const int ms = text.size() >= 12 && text.at(8) == '.' ? digitsAt(text, 9, 3) : 0;
    return QTime(digitsAt(text, 0, 2), digitsAt(text, 3, 2), seconds, ms);
}

// Views compare numbers of whole tables: read without QVariant's general conversion when the
// value is a double, as the engine keeps its numbers.
double doubleOf(const QVariant& v) {
    // constData() points at an object of the type the variant holds, so the cast is right only
    // after the typeId() check.
    return v.typeId() == QMetaType::Double ? *static_cast<const double*>(v.constData())
                                           : v.toDouble();
}

// A stored value's text: SQLite gives texts as QString, read here without QVariant's conversion.
QString textOf(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData())
                                            : v.toString();
}

// As QDate's "yyyy-MM-dd".
QString storedDateText(const QDate& date) {
    // Years 1 to 9999 fit the four digits written below; other years and invalid dates are left to
    // Qt's formatting.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString stored;
    stored.reserve(10);
    text::appendDigits(stored, date.year(), 4);
    stored.append(u'-');
    text::appendDigits(stored, date.month(), 2);
    stored.append(u'-');
    text::appendDigits(stored, date.day(), 2);
    return stored;
}

// As QTime's "HH:mm:ss.zzz".
QString storedTimeText(const QTime& time) {
    if (!time.isValid()) return time.toString(QStringLiteral("HH:mm:ss.zzz"));
    QString stored;
    stored.reserve(12);
    text::appendDigits(stored, time.hour(), 2);
    stored.append(u':');
    text::appendDigits(stored, time.minute(), 2);
    stored.append(u':');
    text::appendDigits(stored, time.second(), 2);
    stored.append(u'.');
    text::appendDigits(stored, time.msec(), 3);
    return stored;
}

}  // namespace

QVariant fromStorage(FieldType type, const QVariant& stored) {
    if (!stored.isValid()) return QVariant();
    const bool isText = stored.typeId() == QMetaType::QString;
    switch (type) {
        case FieldType::Float:
            // The usual case: the variant goes back as it is, with no conversion.
            if (stored.typeId() == QMetaType::Double) return stored;
            if (isText) {
                // SQLite can hold a text in a number column; one that does not parse as a number
                // reads as empty, not as 0.
                const auto n = text::parseNumber(textOf(stored));
                return n ? QVariant(*n) : QVariant();
            }
            return stored.toDouble();
        case FieldType::Date: {
            const QDate date = storedDate(textOf(stored));
            return date.isValid() ? QVariant(date) : QVariant();
        }
        case FieldType::Time: {
            const QTime time = storedTime(textOf(stored));
            return time.isValid() ? QVariant(time) : QVariant();
        }
        case FieldType::Boolean:
            // Any number but 0 is true. A text that is not a whole number converts to 0 and so
            // reads as false.
            return stored.toLongLong() != 0;
        case FieldType::String:
            return isText ? stored : QVariant(stored.toString());
    }
    return stored;
}

QVariant toStorage(FieldType type, const QVariant& value) {
    // An invalid variant is what Statement::bind() stores as NULL.
    if (value.isNull()) return QVariant();
    switch (type) {
        case FieldType::Float:
            return value.toDouble();
        case FieldType::Date:
            return storedDateText(value.toDate());
        case FieldType::Time:
            return storedTimeText(value.toTime());
        case FieldType::Boolean:
            // A qlonglong makes Statement::bind() store an integer, 1 or 0, which fromStorage()
            // compares with 0.
            return qlonglong(value.toBool() ? 1 : 0);
        case FieldType::String:
            return value.toString();
    }
    return value;
}

int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool noCase) {
    // With a empty and b not, this is 0 - 1 = -1, so the empty one comes first; two empty values
    // give 0.
    if (!a.isValid() || !b.isValid()) return int(a.isValid()) - int(b.isValid());
    switch (type) {
        case FieldType::Float: {
            const double x = doubleOf(a), y = doubleOf(b);
            // Compared and not subtracted: a difference of 0.5 cast to int would be 0 and make the
            // values equal.
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        case FieldType::Date: {
            const QDate x = a.toDate(), y = b.toDate();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        case FieldType::Time: {
            const QTime x = a.toTime(), y = b.toTime();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        case FieldType::Boolean:
            return int(a.toBool()) - int(b.toBool());
        case FieldType::String:
            break;
    }
    const QString x = a.toString(), y = b.toString();
    if (!noCase) return QString::compare(x, y);
    const int n = int(std::min(x.size(), y.size()));
    for (int i = 0; i < n; ++i) {
        char16_t cx = x.at(i).unicode(), cy = y.at(i).unicode();
        // Folds A to Z and nothing else, as NOCASE does: Ä and ä stay different here, though Qt's
        // own case-insensitive comparison would join them.
        if (cx >= 'A' && cx <= 'Z') cx = char16_t(cx + 32);
        if (cy >= 'A' && cy <= 'Z') cy = char16_t(cy + 32);
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    // One text is the beginning of the other, or they are equal. For "ab" and "abc" this is 0 - 1
    // = -1, the shorter first.
    return int(x.size() > y.size()) - int(x.size() < y.size());
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString keyText(const QVariant& v) {
    if (v.isNull()) return QString();
    // Fifteen significant digits drop the rounding noise of doubles: 0.1 + 0.2 gives "0.3", and
    // 12.0 gives "12", the same key as the integer 12.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

bool TextMatch::matches(const QString& text) const {
    return prefix ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
}

namespace {

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// Qt folds the case of ASCII letters so, whatever the locale.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<bool> TextMatch::matchesAscii(QByteArrayView bytes) const {
    // In ASCII one byte is one character, so the sizes and positions below mean the same in both
    // texts. Other texts need Qt's case rules and go back to the caller.
    if (!isAscii(bytes)) return std::nullopt;
    for (const QChar c : wanted) {
        if (c.unicode() >= 0x80) return std::nullopt;
    }
    // With prefix set, "Helsinki" against "hel" passes here, as 8 is not less than 3, and three
    // letters are compared; without it the sizes 8 and 3 already answer false. An empty prefix
    // matches any ASCII text.
    if (bytes.size() < wanted.size() || (!prefix && bytes.size() != wanted.size())) return false;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        char a = bytes[i];
        // The cast loses nothing, as the loop above has let through only characters below 0x80.
        char b = char(wanted[i].unicode());
        if (cs == Qt::CaseInsensitive) {
            a = asciiLower(a);
            b = asciiLower(b);
        }
        if (a != b) return false;
    }
    return true;
}

}  // namespace tbl
