/*
 * Compares the output of the three writers byte for byte with stored files. Each table row joins a
 * fixture log, a writer and an expected file, and the parameterized tests run once per row. One
 * test compares the bytes, another checks the encoding and line ends of the stored file itself.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "fixtures.h"
#include "io/adif_writer.h"
#include "io/reg1test_writer.h"
#include "io/text_codec.h"
#include "io/text_log_writer.h"

namespace {

QByteArray expectedFile(const QString& name) {
    // Opened without text mode, so that CR LF reaches the comparison untranslated. A failed open
    // is recorded but does not stop the test, which goes on with empty bytes.
    QFile file(QStringLiteral(TUISKURI_SOURCE_DIR "/tests/io_writers/expected/") + name);
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << name.toStdString();
    return file.readAll();
}

struct Golden {
    const char* file;
    std::function<io::SavedLog()> log;
    std::function<QStringList(const io::SavedLog&)> write;
};

// A new row needs its expected file in place, and a file name that stays unique once dots become
// underscores.
const Golden kGoldens[] = {
    {"vhf.edi", fixtures::vhf, io::reg1testLines},
    {"uhf_thursday.edi", fixtures::uhfThursday, io::reg1testLines},
    {"microwave.edi", fixtures::microwave, io::reg1testLines},
    {"without_rows.edi", fixtures::withoutRows, io::reg1testLines},
    {"vhf.txt", fixtures::vhf, io::textLogLines},
    {"uhf_thursday.txt", fixtures::uhfThursday, io::textLogLines},
    {"microwave.txt", fixtures::microwave, io::textLogLines},
    {"without_rows.txt", fixtures::withoutRows, io::textLogLines},
    {"standard_log.adi", fixtures::standardLog, io::adifLines},
    {"without_rows.adi", fixtures::withoutRows, io::adifLines},
};

// GoogleTest finds this by argument-dependent lookup and shows the file name instead of the raw
// bytes of the struct.
void PrintTo(const Golden& golden, std::ostream* out) {
    *out << golden.file;
}

class GoldenFile : public testing::TestWithParam<Golden> {};

TEST_P(GoldenFile, WriterGivesTheExpectedBytes) {
    const Golden& golden = GetParam();
    const QByteArray expected = expectedFile(QString::fromLatin1(golden.file));
    const QByteArray written = io::encodeLines(golden.write(golden.log()));
    if (written == expected) return;
    // Name the first line that differs; the bytes are what count.
    const QStringList want = io::decodeLines(expected);
    const QStringList got = io::decodeLines(written);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<none>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<none>");
        if (w != g) {
            ADD_FAILURE() << golden.file << " line " << i + 1 << "\n expected: [" << w.toStdString()
                          << "]\n written:  [" << g.toStdString() << "]";
            return;
        }
    }
    // Reached when decoding hides the difference, as with LF instead of CR LF or no line end after
    // the last line.
    ADD_FAILURE() << golden.file << ": same lines, different bytes";
}

// The expected files themselves: single-byte text, CR LF after every line, the last included.
TEST_P(GoldenFile, ExpectedFileIsWindows1252WithCrLf) {
    const QByteArray bytes = expectedFile(QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
        }
        // 0xC3 is the first byte of ä and ö in UTF-8. The cast keeps both sides char, whose sign
        // varies by platform.
        EXPECT_NE(bytes[i], char(0xC3)) << "UTF-8 in a Windows-1252 file at " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, GoldenFile, testing::ValuesIn(kGoldens),
                         [](const testing::TestParamInfo<Golden>& info) {
                             // Test names may not hold dots, so vhf.edi becomes vhf_edi.
                             std::string name = info.param.file;
                             for (char& c : name) {
                                 if (c == '.') c = '_';
                             }
                             return name;
                         });

TEST(GoldenFile, FinnishLettersAreSingleBytes) {
    EXPECT_TRUE(expectedFile("vhf.edi").contains("TName=Kes\xE4kuun VHF-testi\r\n"));
    // The literal is split after \xB0 because the digits 5 and 8 would otherwise be read as part
    // of the hex escape.
    EXPECT_TRUE(
        expectedFile("vhf.txt").contains("Long            23\xB0"
                                         "58'E\r\n"));
    EXPECT_TRUE(
        expectedFile("standard_log.adi").contains("<COMMENT:15>Heikko, h\xE4ipyv\xE4<EOR>"));
}

}  // namespace
