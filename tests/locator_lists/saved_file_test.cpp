// A whole file written through QSaveFile: on a full disk the earlier file stays as it was.
#include "io/saved_file.h"
#include "lists_fixture.h"
#include "platform/table/errors.h"
#include "small_tmpfs.h"

namespace {

using lists_test::fileBytes;
using lists_test::u;
using lists_test::writeFile;

// Fills the disk before the save, so the 2000 bytes find no room and the call must throw; a silent
// success lands on ADD_FAILURE.
TEST(SavedFile, AFileThatDoesNotFitLeavesTheEarlierOneAsItWas) {
    SmallTmpfs disk(256 * 1024);
    REQUIRE_MOUNTED(disk);
    const QString path = disk.path("loki.txt");
    ASSERT_TRUE(writeFile(path, "aiempi\r\n"));
    ASSERT_TRUE(disk.fill());
    try {
        io::writeWholeFile(path, QByteArray(2000, 'x'));
        ADD_FAILURE() << "written on a full disk";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().startsWith(u("Tiedostoa %1 ei voi tallentaa: ").arg(path)))
            << e.message().toStdString();
    }
    EXPECT_EQ(fileBytes(path), "aiempi\r\n");
    // Listing the directory finds a leftover under another name, which comparing the bytes of
    // loki.txt would miss.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"loki.txt"})
        << "no temporary file is left";

    // With room again the same path takes the new text, so the failed save does not block the next
    // one.
    disk.empty();
    io::writeWholeFile(path, "uusi\r\n");
    EXPECT_EQ(fileBytes(path), "uusi\r\n");
}

}  // namespace
