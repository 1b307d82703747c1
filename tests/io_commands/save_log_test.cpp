// The save command after its dialog: the current contest read from the data module, the format
// that the filter entry (or for "Kaikki tiedostot" the name) chooses, and a file that is either
// written whole or not touched.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "commands_fixture.h"
#include "io/import_log.h"
#include "io/save_log.h"
#include "io/text_codec.h"

namespace {

using commands_test::Commands;
using commands_test::fileBytes;
using commands_test::Totals;
using commands_test::u;
using commands_test::writeFile;

class Save : public Commands {
  protected:
    // Every QSO row of the current contest as its fields' texts.
    QStringList rows() const {
        const tbl::Table& table = data->Table2;
        QStringList result;
        // Rows are read by index through a const table, so looking at them does not move the
        // current record that a test has set up.
        for (int row = 0; row < table.recordCount(); ++row) {
            QStringList texts;
            for (const tbl::Field* f :
                 {data->Table2Pvm, data->Table2Utc, data->Table2Kutsu, data->Table2Mode,
                  data->Table2Rsta, data->Table2Rsts, data->Table2Ohc, data->Table2Qra,
                  data->Table2Band, data->Table2Uusi, data->Table2Tupla, data->Table2Pist}) {
                texts << f->editTextOf(table.viewValue(row, *f));
            }
            result << texts.join('|');
        }
        return result;
    }

    QStringList contestTexts() const {
        return {data->Table1Kisanimi->asString(), data->Table1Pvm->asString(),
                data->Table1Tyyppi->asString(),   data->Table1Call->asString(),
                data->Table1Wwl->asString(),      data->Table1Section->asString()};
    }
};

// Replaces the whole of each line that begins with the key: the key "CToSc=" with "999999" leaves
// "CToSc=999999", whatever stood after the equals sign. A key that no line begins with changes
// nothing and reports nothing, so it must be spelled as the writer spells it.
QByteArray withLine(const QByteArray& file, const QString& key, const QString& value) {
    QStringList lines = io::decodeLines(file);
    for (QString& line : lines) {
        if (line.startsWith(key)) line = key + value;
    }
    return io::encodeLines(lines);
}

TEST_F(Save, AVhfContestWrittenAsReg1testReadsBackAsTheSameContestWithItsTotalsRecomputed) {
    vhfContest();
    const QStringList contest = contestTexts();
    const QStringList qsos = rows();
    const Totals before = totals();
    ASSERT_EQ(qsos.size(), 6);
    // Without points the later comparisons of totals would also hold for an import that counted
    // nothing.
    ASSERT_GT(before.totalPoints, 0);

    const QString path = dir.path("vhf.edi");
    io::saveLog(*data, path, 1);
    QByteArray file = fileBytes(path);
    // The station record and the current configuration are in the header.
    for (const char* line : {"RCall=OH2XYZ\r\n", "PClub=OH2AP\r\n", "PAdr1=M\xe4kitie 3\r\n",
                             "STXEq=IC-275\r\n", "SAntH=10;120\r\n"}) {
        // The raw bytes are searched, not decoded lines, which also holds the writer to CRLF line
        // ends and to ä as the single byte E4.
        EXPECT_TRUE(file.contains(line)) << line;
    }
    // Totals in the file that are not the contest's: the import must count its own.
    file = withLine(file, "CQSOP=", "1");
    file = withLine(file, "CWWLs=", "99;500;1");
    file = withLine(file, "CToSc=", "999999");

    io::ImportOptions options;
    options.equipmentName = [] { return std::optional(u("Mökki")); };
    const io::ImportResult result = io::importLog(*data, io::ImportKind::Edi, file, options);
    EXPECT_EQ(contestTexts(), contest);
    EXPECT_EQ(rows(), qsos);
    // Counts what was stored under the contest that the import returned. The comparisons above
    // would also pass if the import had stored nothing and left the old contest current.
    EXPECT_EQ(storedRows(result.contest), qsos.size());
    const Totals after = totals();
    EXPECT_NEAR(after.points, before.points, 1e-6);
    EXPECT_NEAR(after.totalPoints, before.totalPoints, 1e-6);
    EXPECT_EQ(after.squares, before.squares);
    EXPECT_EQ(after.municipalities, before.municipalities);
    EXPECT_EQ(after.bestQrb, before.bestQrb);
    EXPECT_EQ(after.bestStation, before.bestStation);
    // locate makes the found record current and the two heights below are read from it; hence an
    // ASSERT, as after a failed search they would come from some other record.
    ASSERT_TRUE(data->Table6.locate("Kokoonpano", u("Mökki")));
    EXPECT_EQ(data->Table6.field("Hagl").asFloat(), 10);
    EXPECT_EQ(data->Table6.field("Hasl").asFloat(), 120);
}

// The window and the command line reach the save with different current configurations.
TEST_F(Save, TheEquipmentIsTheContestsOwnConfigurationWhicheverRecordIsCurrent) {
    // The values checked differ between the two configurations (IC-9700, 8 and 95 here, IC-275, 10
    // and 120 in "Perus"), so a line taken from the wrong one cannot pass.
    tbl::Table& equipment = data->Table6;
    equipment.append();
    equipment.field("Kokoonpano").setAsString(u("Mökki"));
    equipment.field("Tx").setAsString("IC-9700");
    equipment.field("Hagl").setAsFloat(8);
    equipment.field("Hasl").setAsFloat(95);
    equipment.post();
    vhfContest();
    struct Case {
        const char* configuration;
        QStringList lines;
    };
    const Case cases[] = {
        {"Perus", {"STXEq=IC-275", "SAntH=10;120"}},
        {"Mökki", {"STXEq=IC-9700", "SAntH=8;95"}},
        {"Poistettu", {"STXEq=", "SAntH=0;0"}},  // no longer in the table: none
    };
    for (const Case& c : cases) {
        data->Table1.edit();
        data->Table1Kokoonpano->setAsString(u(c.configuration));
        data->Table1.post();
        // Each configuration is saved with either record current, six saves in all, and the
        // expected lines depend on the contest alone.
        for (const QString& current : {u("Perus"), u("Mökki")}) {
            SCOPED_TRACE(std::string(c.configuration) + ", current " + current.toStdString());
            ASSERT_TRUE(equipment.locate("Kokoonpano", current));
            io::saveLog(*data, dir.path("loki.edi"), 1);
            const QStringList lines = io::decodeLines(fileBytes(dir.path("loki.edi")));
            for (const QString& line : c.lines) {
                // The list is searched for a whole line, so "STXEq=" is found only if nothing
                // follows the equals sign.
                EXPECT_TRUE(lines.contains(line)) << line.toStdString();
            }
        }
    }
}

// Filters 1, 2 and 4 fix the format whatever the name is; 3 goes by the last extension without
// regard to case, so "d.EDI" is REG1TEST and "i.edi.bak" is refused; 5 names no format.
struct FormatCase {
    int filter{};
    const char* name{};
    const char* firstLine{};  // empty: refused
};

TEST_F(Save, TheFilterEntryOrForAllFilesTheNameChoosesTheFormat) {
    vhfContest();
    const FormatCase cases[] = {
        {1, "a.txt", "[REG1TEST;1]"},
        {2, "b.edi", "VHF-UHF LOG"},
        {4, "c.txt", "This ADIF file created by Tuiskuri"},
        {3, "d.EDI", "[REG1TEST;1]"},
        {3, "e.Txt", "VHF-UHF LOG"},
        {3, "f.adi", "This ADIF file created by Tuiskuri"},
        {3, "g.xyz", ""},
        {3, "h", ""},
        {3, "i.edi.bak", ""},
        {5, "j.edi", ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.path(c.name);
        try {
            io::saveLog(*data, path, c.filter);
            // value(0) gives an empty text for a file without lines, so an empty file fails the
            // comparison instead of stopping the run.
            EXPECT_EQ(io::decodeLines(fileBytes(path)).value(0), c.firstLine);
        } catch (const tbl::EngineError& e) {
            EXPECT_STREQ(c.firstLine, "") << e.message().toStdString();
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
    // The name's extension writes the very file that the format's own entry writes.
    EXPECT_EQ(fileBytes(dir.path("d.EDI")), fileBytes(dir.path("a.txt")));
    // The files of the loop are still in the directory, which is why each case has a name of its
    // own.
    EXPECT_EQ(fileBytes(dir.path("f.adi")), fileBytes(dir.path("c.txt")));
}

TEST_F(Save, ARefusedNameTellsWhichExtensionsWork) {
    vhfContest();
    try {
        io::saveLog(*data, dir.path("loki.xyz"), 3);
        ADD_FAILURE() << "not refused";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().contains(".edi, .txt tai .adi")) << e.message().toStdString();
    }
}

TEST_F(Save, ASaveIntoAMissingDirectoryFailsWithTheSystemsErrorAndCreatesNothing) {
    vhfContest();
    const QString path = dir.path("puuttuu/loki.edi");
    try {
        io::saveLog(*data, path, 1);
        ADD_FAILURE() << "the save did not fail";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Tiedostoa tai kansiota ei ole olemassa"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path("puuttuu")));
}

TEST_F(Save, ASaveReportsEveryRowAndLeavesTheQsoTableOnTheLastRow) {
    vhfContest();
    // Starts from the first row, so that the last row being current afterwards is the save's
    // doing.
    data->Table2.first();
    QList<std::pair<int, int>> reports;
    io::saveLog(*data, dir.path("loki.edi"), 1,
                [&](int done, int total) { reports << std::pair(done, total); });
    const QList<std::pair<int, int>> expected{{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(data->Table2.recNo(), 6);
    EXPECT_FALSE(data->Table2.controlsDisabled());
}

TEST_F(Save, TheFileHoldsTheCurrentContestsRowsOnly) {
    vhfContest();
    // Moving Table1 to another contest takes Table2 to that contest's rows, so the six rows of
    // vhfContest must not reach the file.
    ASSERT_TRUE(data->Table1.locate("Kisanumero", 1.0));  // the delivered contest, no rows
    io::saveLog(*data, dir.path("tyhja.edi"), 1);
    const QStringList lines = io::decodeLines(fileBytes(dir.path("tyhja.edi")));
    EXPECT_TRUE(lines.contains("CQSOs=0;1"));
    EXPECT_EQ(lines.value(lines.size() - 2), "[QSORecords;0]");
}

// The working directory's own files are never a save's target, under whatever name they are
// reached; other files of the same names elsewhere are saved as any file.
TEST_F(Save, TheTableFilesAndTheBackupFileAreRefusedUnderEveryName) {
    vhfContest();
    QTemporaryDir other;
    const auto inOther = [&](const char* name) { return QDir(other.path()).filePath(name); };
    // QFile::link takes the target first and the link's name second. "linkin-linkki.txt" leads
    // over "varmuuslinkki.txt" to "varmuus.txt", which does not exist yet, so the refusal cannot
    // rest on finding the target on disk.
    ASSERT_TRUE(QFile::link(dir.path(), inOther("tyokansio")));
    ASSERT_TRUE(QFile::link(dir.path("varmuus.txt"), inOther("varmuuslinkki.txt")));
    ASSERT_TRUE(QFile::link(inOther("varmuuslinkki.txt"), inOther("linkin-linkki.txt")));
    struct Case {
        const char* what;
        QString target;
        const char* refused;  // nullptr: saved
    };
    const Case cases[] = {
        {"the backup file before it exists", dir.path("varmuus.txt"), "varmuus.txt"},
        {"through a linked folder", inOther("tyokansio/varmuus.txt"), "varmuus.txt"},
        {"a link to the backup file before it exists", inOther("linkin-linkki.txt"), "varmuus.txt"},
        {"a table file's name in another folder", inOther("kisarivi.db"), nullptr},
        {"a longer name in the working directory", dir.path("kisarivi.db.edi"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The working directory's files by name and content before the save; compared at the end
        // of the case, they show a file created, removed or rewritten.
        QMap<QString, QByteArray> before;
        for (const QString& file : QDir(dir.path()).entryList(QDir::Files)) {
            before[file] = fileBytes(dir.path(file));
        }
        try {
            // Filter 2 fixes the format, so a name like "kisarivi.db" is not turned down for its
            // extension and the cases test the target alone.
            io::saveLog(*data, c.target, 2);
            EXPECT_FALSE(c.refused) << "saved over " << c.refused;
            EXPECT_FALSE(fileBytes(c.target).isEmpty());
            // A saved file is removed again, otherwise "kisarivi.db.edi" would count as a change
            // of the working directory.
            QFile::remove(c.target);
        } catch (const tbl::EngineError& e) {
            ASSERT_TRUE(c.refused) << e.message().toStdString();
            const QString kind =
                QString(c.refused) == "varmuus.txt" ? "varmuustiedosto" : "taulutiedosto";
            // The message names the program's file that would be hit, not the name given: for
            // "linkin-linkki.txt" it says "varmuus.txt".
            EXPECT_EQ(
                e.message(),
                QStringLiteral("%1 on Tuiskurin %2; valitse toinen nimi").arg(c.refused, kind));
        }
        QMap<QString, QByteArray> after;
        for (const QString& file : QDir(dir.path()).entryList(QDir::Files)) {
            after[file] = fileBytes(dir.path(file));
        }
        EXPECT_TRUE(after == before) << QStringList(after.keys()).join(' ').toStdString();
    }
}

}  // namespace
