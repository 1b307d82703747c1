/*
 * Converts between UTF-16 text and single bytes. Both directions share one table for 0x80 to 0x9F;
 * elsewhere the byte and the code unit have the same number.
 */
#include "platform/table/cp1252.h"

#include <array>

namespace tbl::cp1252 {

namespace {

// 0x80..0x9F; 0 marks the five bytes that the code page leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteOf(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // The index gives the byte: U+2013 stands at index 22 and becomes 0x96. A control character
    // such as U+0081 matches no entry and yields -1, as does each half of a surrogate pair.
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] != 0 && kHigh[i] == u) return int(0x80 + i);
    }
    return -1;
}

}  // namespace

bool canEncode(QChar c) {
    return byteOf(c) >= 0;
}

bool canEncode(const QString& text) {
    for (QChar c : text) {
        if (!canEncode(c)) return false;
    }
    return true;
}

QByteArray encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const int b = byteOf(c);
        if (b >= 0) bytes.append(char(b));
    }
    return bytes;
}

QString decode(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char ch : bytes) {
        // char may be signed, so without the cast bytes from 0x80 up could be negative and miss
        // the range test.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0) {
            const char16_t u = kHigh[b - 0x80];
            text.append(QChar(u ? u : char16_t(b)));
        } else {
            text.append(QChar(char16_t(b)));
        }
    }
    return text;
}

}  // namespace tbl::cp1252
