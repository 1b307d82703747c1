/*
 * Compiles a mask into a list of positions and checks or converts texts against it index by index.
 * Case switches, "!" and an escaping backslash take no position, so an index into the text is also
 * an index into the list.
 */
#include "platform/table/edit_mask.h"

namespace tbl {

namespace {

bool isMaskChar(QChar c) {
    return QStringLiteral("LlAaCc09").contains(c);
}

bool required(QChar kind) {
    // isUpper() holds for L, A and C; the digit 0 has no case and is named by itself.
    return kind == QLatin1Char('0') || kind.isUpper();
}

bool fits(QChar kind, QChar c) {
    switch (kind.toLatin1()) {
        case 'L':
        case 'l':
            return c.isLetter();
        case 'A':
        case 'a':
            return c.isLetterOrNumber();
        case '0':
        case '9':
            return c.isDigit();
        default:
            return true;
    }
}

}  // namespace

EditMask::EditMask(const QString& definition) {
    // Only the first section counts: literals are always stored, and a space or "_" in a mask
    // character's position always means a blank.
    mask_ = definition.section(QLatin1Char(';'), 0, 0);
    bool upper = false;
    for (int i = 0; i < mask_.size(); ++i) {
        const QChar c = mask_.at(i);
        if (c == QLatin1Char('>')) {
            upper = true;
        } else if (c == QLatin1Char('<')) {
            upper = false;
        } else if (c == QLatin1Char('!')) {
            rightFill_ = true;
        } else if (c == QLatin1Char('\\') && i + 1 < mask_.size()) {
            // The escaped character becomes a literal even if it is a mask character; a backslash
            // at the very end falls through and is a literal itself.
            positions_.append({QChar(), mask_.at(++i), false});
        } else if (isMaskChar(c)) {
            positions_.append({c, QChar(), upper});
        } else {
            positions_.append({QChar(), c, false});
        }
    }
}

int EditMask::length() const {
    return int(positions_.size());
}

QString EditMask::convertCase(const QString& text) const {
    QString result = text;
    for (int i = 0; i < result.size() && i < positions_.size(); ++i) {
        if (positions_[i].upper) result[i] = result[i].toUpper();
    }
    return result;
}

std::optional<QString> EditMask::apply(const QString& text) const {
    if (positions_.isEmpty()) return text;
    QString input = text;
    while (input.endsWith(QLatin1Char(' ')) || input.endsWith(QLatin1Char('_'))) input.chop(1);
    if (input.trimmed().isEmpty()) return QString();
    if (input.size() > positions_.size()) return std::nullopt;
    // With "!990" the text "5" becomes "  5" and passes; without "!" it would be "5  " and fail at
    // the required 0.
    if (rightFill_) input = input.rightJustified(int(positions_.size()), QLatin1Char(' '));
    input = input.leftJustified(int(positions_.size()), QLatin1Char(' '));

    QString stored;
    for (int i = 0; i < positions_.size(); ++i) {
        const Position& p = positions_[i];
        QChar c = input.at(i);
        if (p.kind.isNull()) {
            // Literals must be in the text: "00:00" takes "12:30" but refuses "1230".
            if (c != p.literal) return std::nullopt;
            stored.append(c);
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('_')) {
            if (required(p.kind)) return std::nullopt;
            stored.append(QLatin1Char(' '));
            continue;
        }
        if (!fits(p.kind, c)) return std::nullopt;
        stored.append(p.upper ? c.toUpper() : c);
    }
    return stored.trimmed();
}

}  // namespace tbl
