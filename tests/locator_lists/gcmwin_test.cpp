// The GCMWin export: the five locator files of the whole log, written in the working directory.
#include <QDir>

#include "io/gcmwin_files.h"
#include "lists_fixture.h"

namespace {

using lists_test::expectSameFile;
using lists_test::fileBytes;
using lists_test::LocatorLog;
using lists_test::u;
using lists_test::writeFile;

const char* const kFiles[] = {"gcmsat.log", "gcm50.log", "gcm144.log", "gcm433.log", "gcm1296.log"};

TEST(GcmwinLines, OnlyLocatorsLongerThanASquareAreWrittenInLocatorOrderOncePerQso) {
    EXPECT_EQ(io::gcmwinLines({"KP20LE", "", "KP20", "KP20LE", "KP2", "JO89XX", "KP20LD"}),
              (QStringList{"JO89XX", "KP20LD", "KP20LE", "KP20LE"}));
    EXPECT_EQ(io::gcmwinLines({}), QStringList{});
}

// A satellite QSO on 144 MHz is in both its files, a QSO without locator or with a square only in
// none, the band never worked gets an empty file, and 2320 MHz none at all.
TEST_F(LocatorLog, TheFiveFilesOfTheFixtureLogAreTheExpectedOnes) {
    ASSERT_TRUE(writeFile(dir.path("gcm1296.log"), "KP00AA\r\n"));  // made anew
    std::vector<int> bands;
    const std::vector<io::GcmwinFile> written =
        io::writeGcmwinFiles(*data, [&](int band) { bands.push_back(band); });
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFile::exists(dir.path(name)));
        expectSameFile(fileBytes(dir.path(name)), name);
    }
    EXPECT_FALSE(QFile::exists(dir.path("gcm2320.log")));

    ASSERT_EQ(written.size(), std::size(kFiles));
    const int locators[] = {2, 1, 10, 1, 0};
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].name, kFiles[i]);
        EXPECT_EQ(written[i].locators, locators[i]) << kFiles[i];
    }
    // The map band followed the export; the filter's band is the last one too.
    EXPECT_EQ(bands, (std::vector<int>{50, 144, 433, 1296}));
    EXPECT_EQ(data->params.hakuBand, "1296");
    expectNormalView();
}

TEST_F(LocatorLog, AFileThatCannotBeWrittenStopsTheExportWithTheNormalViewBack) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("gcm144.log"));
    try {
        io::writeGcmwinFiles(*data);
        ADD_FAILURE() << "exported";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().startsWith(
            u("Tiedostoa %1 ei voi tallentaa: ").arg(dir.path("gcm144.log"))))
            << e.message().toStdString();
    }
    EXPECT_TRUE(QFile::exists(dir.path("gcmsat.log")));
    EXPECT_TRUE(QFile::exists(dir.path("gcm50.log")));
    EXPECT_FALSE(QFile::exists(dir.path("gcm433.log"))) << "the export stopped";
    expectNormalView();
}

}  // namespace
