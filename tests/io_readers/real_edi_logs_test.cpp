// The contest logs of a 2016 VHF/UHF contest as their logging programs wrote them: most clean,
// some with a first line that is not the format's mark, closing "[END;...]" lines, LF line ends,
// other code pages and "1.3 GHz" or "145 MHz" as the band.
#include <gtest/gtest.h>

#include <QDir>

#include "io/edi_reader.h"
#include "readers_support.h"
#include "testdata.h"

namespace {

using readers_test::fileBytes;
using readers_test::linesOf;
using readers_test::q;

// Counted here without the reader: the lines after the "[QSORecords" line that do not begin
// with "[" and are longer than 10 characters.
size_t qsoLinesOf(const QStringList& lines) {
    size_t count = 0;
    bool records = false;
    for (const QString& line : lines) {
        if (!records) {
            records = line.startsWith(q("[QSORecords"));
        } else if (!line.startsWith(QLatin1Char('[')) && line.size() > 10) {
            ++count;
        }
    }
    return count;
}

TEST(RealEdiLogs, EveryFileIsReadWholeOrRefusedForItsFirstLine) {
    const QDir dir = testdata::folder("edi");
    if (!testdata::present(dir)) return;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << dir.path().toStdString();

    int refused = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QStringList lines = linesOf(tbl::cp1252::decode(fileBytes(dir.filePath(name))));
        const bool marked = !lines.isEmpty() && lines.first() == q("[REG1TEST;1]");
        try {
            const io::ImportedLog log = io::readEdi(lines);
            EXPECT_TRUE(marked);
            EXPECT_EQ(log.qsos.size(), qsoLinesOf(lines));
            EXPECT_TRUE(log.contest.Call.has_value());
            EXPECT_TRUE(log.contest.Pvm.has_value());
        } catch (const io::WrongFormat&) {
            EXPECT_FALSE(marked);
            ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, names.size());
}

struct TypeCase {
    const char* file{};
    const char* type{};
    double band{};  // of every QSO row
};

TEST(RealEdiLogs, TheirBandsGiveTheContestTypeAndTheBandOfEveryRow) {
    const QDir dir = testdata::folder("edi");
    if (!testdata::present(dir)) return;
    const TypeCase cases[] = {
        {"LZ1GJ_1296.edi", "1,3 GHz-testi", 1296},  // PBand=1,3 GHz
        {"LZ2OA_1296.edi", "1,3 GHz-testi", 1296},  // PBand=1.3 GHz
        {"E71W_144.edi", "VHF-testi", 144},         // PBand=144 MHz
        {"LZ1DKL_144.edi", "VHF-testi", 144},       // PBand=145 MHz
        {"LZ1WF_144.edi", "VHF-testi", 144},        // LF line ends
    };
    for (const TypeCase& c : cases) {
        const QString path = dir.filePath(q(c.file));
        const io::ImportedLog log = io::readEdi(linesOf(tbl::cp1252::decode(fileBytes(path))));
        EXPECT_EQ(log.contest.Tyyppi, q(c.type)) << c.file;
        ASSERT_FALSE(log.qsos.empty()) << c.file;
        for (const io::ImportedQso& row : log.qsos) EXPECT_EQ(row.Band, c.band) << c.file;
    }
}

}  // namespace
