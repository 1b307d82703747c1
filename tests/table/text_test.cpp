/*
 * Checks the conversions between values and their texts: numbers with a decimal comma, dates,
 * times, number patterns and the Windows-1252 byte encoding. Some expectations are literal texts;
 * others are computed with Qt's own formatting, so the formatter has to agree with Qt character
 * for character. Input that cannot be parsed is expected to give std::nullopt.
 */
#include <gtest/gtest.h>

#include "platform/table/cp1252.h"
#include "platform/table/text_format.h"

using namespace tbl;

TEST(TextFormat, NumbersDatesAndTimesInTheProgramsFormats) {
    EXPECT_EQ(text::formatNumber(25), "25");
    EXPECT_EQ(text::formatNumber(34.9), "34,9");
    EXPECT_EQ(text::parseNumber("34,9"), 34.9);
    EXPECT_EQ(text::parseNumber("34.9"), 34.9);
    EXPECT_EQ(text::parseNumber("3x"), std::nullopt);
    EXPECT_EQ(text::formatDate(QDate(2001, 12, 24)), "24.12.2001");
    EXPECT_EQ(text::parseDate("3.6.2001"), QDate(2001, 6, 3));
    EXPECT_EQ(text::parseDate("31.2.2001"), std::nullopt);
    EXPECT_EQ(text::formatTime(QTime(9, 5, 0)), "9:05:00");
    EXPECT_EQ(text::parseTime("14:05"), QTime(14, 5));
    EXPECT_EQ(text::parseTime("24:00"), std::nullopt);
    EXPECT_EQ(text::formatWithPattern(91, "000"), "091");
    // 96.5 lies halfway: rounding to the even neighbour would give 96, but the pattern must round
    // up to 97.
    EXPECT_EQ(text::formatWithPattern(96.5, "0 km"), "97 km");
}

// Whole numbers take a shorter way than the general form, to the same digits.
TEST(TextFormat, WholeNumbersAreWrittenAsTheGeneralFormWritesThem) {
    // With precision 15 the general form turns to an exponent once that exponent reaches 15, so
    // 999999999999999 is written out and 1e15 becomes 1e+15.
    for (const double value : {0.0, -0.0, 1296.0, -5.0, 999999999999999.0, 1e15, 1e20, 0.5}) {
        QString general = QString::number(value == 0 ? 0.0 : value, 'g', 15);
        general.replace('.', ',');
        EXPECT_EQ(text::formatNumber(value), general) << value;
    }
    EXPECT_EQ(text::formatNumber(-0.0), "0");
    EXPECT_EQ(text::formatNumber(1e15), "1e+15");
}

// The texts written by hand for speed are Qt's own, edge cases included.
TEST(TextFormat, HandWrittenTextsAreQtsFormats) {
    for (const double n : {0.0, -0.0, 7.0, -144.0, 1296.0, 999999999999999.0, 1e15, -1e15, 2.5e16,
                           0.5, 10368.25, 1e-7}) {
        EXPECT_EQ(text::formatNumber(n),
                  QString::number(n == 0 ? 0.0 : n, 'g', 15).replace('.', ','))
            << n;
    }
    // The years 999, -44 and 10000 do not fit four plain digits, and the default QDate is null,
    // for which Qt gives an empty text.
    for (const QDate& d : {QDate(2001, 6, 3), QDate(1899, 12, 30), QDate(999, 1, 9),
                           QDate(9999, 12, 31), QDate(-44, 3, 15), QDate(10000, 1, 1), QDate()}) {
        EXPECT_EQ(text::formatDate(d), d.toString("d.M.yyyy")) << d.toString().toStdString();
    }
    for (const QTime& t : {QTime(0, 0), QTime(9, 5, 7), QTime(23, 59, 59, 999), QTime()}) {
        EXPECT_EQ(text::formatTime(t), t.toString("H:mm:ss")) << t.toString().toStdString();
    }
}

TEST(Cp1252, RoundTripAndRefusal) {
    const QString text = QString::fromUtf8("Pieksänmaa €ÅÖ");
    EXPECT_TRUE(cp1252::canEncode(text));
    const QByteArray bytes = cp1252::encode(text);
    EXPECT_EQ(bytes.size(), text.size());
    // Byte 5 is the ä; byte 11 is the euro sign, which Windows-1252 keeps at 0x80 although its
    // Unicode value is U+20AC.
    EXPECT_EQ(bytes.at(5), char(0xE4));
    EXPECT_EQ(bytes.at(11), char(0x80));
    EXPECT_EQ(cp1252::decode(bytes), text);
    EXPECT_FALSE(cp1252::canEncode(QString::fromUtf8("Łódź")));
}
