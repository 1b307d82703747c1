/*
 * Pins down the text codec in both directions: lines become Windows-1252 bytes with CR LF ends,
 * and bytes with either line end become lines again.
 */
#include <gtest/gtest.h>

#include "io/text_codec.h"

namespace {

TEST(TextCodec, EveryLineEndsInCrLfAsSingleBytes) {
    EXPECT_EQ(io::encodeLines({QString::fromUtf8("Kesäkuu"), QString(), QString::fromUtf8("€")}),
              QByteArray("Kes\xE4kuu\r\n\r\n\x80\r\n"));
    EXPECT_EQ(io::encodeLines({}), QByteArray());
}

// A final line end closes its line and opens no new one, so "\r\n" is one empty line. A CR is
// dropped before LF or at the very end, but kept inside a line.
TEST(TextCodec, DecodesCrLfAndLfLineEnds) {
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\nb", {"a", "", "b"}},
        {"last line without an end", {"last line without an end"}},
        {"cut between\r", {"cut between"}},
        {"a\rb\n", {"a\rb"}},
        {"Kes\xE4kuu;\x80\r\n", {QString::fromUtf8("Kesäkuu;€")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io::decodeLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(TextCodec, DecodingUndoesEncoding) {
    const QStringList lines{QString::fromUtf8("TName=Kesäkuun VHF-testi"), "", "  ",
                            QString::fromUtf8("Long            23°58'E")};
    EXPECT_EQ(io::decodeLines(io::encodeLines(lines)), lines);
}

}  // namespace
