// Log files stored as new contests through the data module: the rows and their values, the
// record events that run on them, the equipment configuration of an EDI file, and every way the
// import can end.
#include <QDir>
#include <QFileInfo>

#include "../io_writers/adif_check.h"
#include "commands_fixture.h"
#include "io/import_log.h"
#include "io/save_log.h"
#include "io/text_codec.h"
#include "testdata.h"

namespace {

using commands_test::Commands;
using commands_test::fileBytes;
using commands_test::readerFixture;
using commands_test::Totals;
using commands_test::u;
using commands_test::writeFile;
using io::ImportKind;

class Import : public Commands {
  protected:
    io::ImportResult import(ImportKind kind, const QByteArray& bytes,
                            const io::ImportOptions& options = {}) {
        return io::importLog(*data, kind, bytes, options);
    }

    // The text of a field in a row of the QSO table's view, as its editor shows it.
    QString cell(int row, const tbl::Field* field) const {
        return field->editTextOf(data->Table2.viewValue(row, *field));
    }
    QString lastCall() const { return cell(data->Table2.recordCount() - 1, data->Table2Kutsu); }
    // The texts of a field in every row of the QSO table's view.
    QStringList column(const tbl::Field* field) const {
        QStringList texts;
        for (int row = 0; row < data->Table2.recordCount(); ++row) texts << cell(row, field);
        return texts;
    }
    // The current contest saved in the save dialog's format (1 REG1TEST, 4 ADIF).
    QByteArray saved(int filterIndex) {
        const QString path = dir.path(QStringLiteral("vienti.%1").arg(filterIndex));
        io::saveLog(*data, path, filterIndex);
        return fileBytes(path);
    }

    // Options whose equipment question is answered with the name (nullopt: No), counting the
    // times it is asked.
    io::ImportOptions answering(std::optional<QString> name) {
        io::ImportOptions options;
        options.equipmentName = [this, name] {
            ++asked;
            return name;
        };
        return options;
    }
    int asked = 0;

    int backupLines() const { return int(fileBytes(data->backupFile()).count("\r\n")); }

    // Every handler that an import switches off is back, the display follows the table again,
    // nothing is left half edited and the pass has ended.
    void expectEverythingRestored() const {
        EXPECT_TRUE(bool(data->Table2Kutsu->OnChange));
        EXPECT_TRUE(bool(data->Table1Wwl->OnChange));
        EXPECT_TRUE(bool(data->Table2.AfterPost));
        EXPECT_TRUE(bool(data->Table2.OnCalcFields));
        EXPECT_FALSE(data->Table2.controlsDisabled());
        EXPECT_EQ(data->Table1.state(), tbl::State::Browse);
        EXPECT_EQ(data->Table2.state(), tbl::State::Browse);
        EXPECT_EQ(data->Table3.state(), tbl::State::Browse);
        EXPECT_EQ(data->Table6.state(), tbl::State::Browse);
        EXPECT_FALSE(data->inRowPass());
        EXPECT_FALSE(data->db.inTransaction());
    }
};

QStringList fixtureLines(const char* name) {
    return io::decodeLines(fileBytes(readerFixture(name)));
}

QByteArray bytesOf(const QStringList& lines) {
    return io::encodeLines(lines);
}

struct FormatCase {
    ImportKind kind{};
    const char* fixture{};
    int rows{};
    const char* lastCall{};
    const char* type{};  // the new contest's type
    int backupLines{};   // written by the after-post handling
};

TEST_F(Import, EachFormatStoresItsRowsUnderANewContestWithTotalsOfAllRows) {
    const FormatCase cases[] = {
        // The EDI rows are stored with the after-post handling off but for the last row.
        {ImportKind::Edi, "tuiskuri_vhf.edi", 4, "OH1AA", "VHF-testi", 1},
        {ImportKind::Raiku, "kesakisa.asc", 3, "OH5K", "", 3},
        {ImportKind::Tessu, "syyskisa.tes", 3, "OH6AA", "", 3},
        {ImportKind::Lokkari, "heinakisa.log", 3, "OH6AA", "", 3},
        // Each row, and once more at the end after the squares are marked again.
        {ImportKind::Rastas, "torstai.log", 3, "DL/OH2ABC/", "UHF-torstaitesti", 4},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        QFile::remove(data->backupFile());
        const int contests = contestCount();
        const io::ImportResult result = import(c.kind, fileBytes(readerFixture(c.fixture)));

        EXPECT_EQ(contestCount(), contests + 1);
        EXPECT_EQ(data->Table1Kisanumero->asInteger(), result.contest);
        EXPECT_EQ(result.qsos, c.rows);
        EXPECT_EQ(storedRows(result.contest), c.rows);
        EXPECT_EQ(data->Table1Tyyppi->asString(), u(c.type));
        EXPECT_EQ(lastCall(), u(c.lastCall));
        EXPECT_EQ(data->Table2.recNo(), 1);
        EXPECT_EQ(backupLines(), c.backupLines);
        EXPECT_EQ(totals(), recomputedTotals());
        expectEverythingRestored();
    }
}

TEST_F(Import, TheLastTessuQsoCountsInTheTotals) {
    import(ImportKind::Tessu, fileBytes(readerFixture("syyskisa.tes")));
    // OH6AA in KP22EF, the last record, is the farthest station from KP20LE.
    EXPECT_EQ(data->Table1Betqrbst->asString(), "OH6AA");
    EXPECT_GT(data->Table1Bestqrb->asFloat(), 200);
    EXPECT_EQ(data->Table1Kuntia->asFloat(), 1);  // 091; "000" and blanks give none
}

TEST_F(Import, TheNewContestIsStoredAtOnceAlsoWithoutQsoLines) {
    QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    lines = lines.mid(0, lines.indexOf("[QSORecords;4]"));
    lines << "[QSORecords;0]";
    const io::ImportResult result = import(ImportKind::Edi, bytesOf(lines));
    EXPECT_EQ(result.qsos, 0);
    close();
    open();
    ASSERT_TRUE(data->Table1.locate("Kisanumero", double(result.contest)));
    EXPECT_EQ(data->Table1Kisanimi->asString(), "Syysottelu");
    EXPECT_EQ(data->Table1Pvm->asDate(), QDate(2001, 6, 3));
    EXPECT_EQ(data->Table1Totalpoints->asFloat(), 0);
    EXPECT_FALSE(data->Table1Totalpoints->isNull());
}

// The file's points, new-square and duplicate marks replace what the locator rules computed.
TEST_F(Import, EdiRowsTakeDistanceAndMarksFromTheFile) {
    const QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    import(ImportKind::Edi, bytesOf(lines));
    const QStringList qsoLines = lines.mid(lines.indexOf("[QSORecords;4]") + 1, 4);
    ASSERT_EQ(data->Table2.recordCount(), qsoLines.size());
    for (int row = 0; row < qsoLines.size(); ++row) {
        const QStringList f = qsoLines[row].split(';');
        SCOPED_TRACE(qsoLines[row].toStdString());
        // A row without a locator has no distance, whatever its points field says.
        EXPECT_EQ(cell(row, data->Table2Qrb), f[9].isEmpty() ? QString() : f[10]);
        EXPECT_EQ(cell(row, data->Table2Uusi), f[12]);
        EXPECT_EQ(cell(row, data->Table2Tupla), f[14]);
    }
}

struct TextCase {
    ImportKind kind{};
    const char* fixture{};
    int row{};
    const char* field{};
    const char* stored{};
};

// Blanks that fill a fixed column are not part of the value.
TEST_F(Import, FixedColumnTextsAreStoredWithoutTheirColumnBlanks) {
    const TextCase cases[] = {
        {ImportKind::Raiku, "kesakisa.asc", 1, "Mode", "CW"},
        {ImportKind::Tessu, "syyskisa.tes", 0, "Rsts", "59"},
        {ImportKind::Tessu, "syyskisa.tes", 2, "Mode", "FM"},
        {ImportKind::Lokkari, "heinakisa.log", 2, "Rsta", "55"},
        {ImportKind::Rastas, "torstai.log", 0, "Kutsu", "OH1ABC"},
        // " 59" of an FM row would lose its last digit to the FM report rule.
        {ImportKind::Rastas, "torstai.log", 1, "Rsta", "59"},
        // The 15 characters of the call column cut to the 10 of the field.
        {ImportKind::Rastas, "torstai.log", 2, "Kutsu", "DL/OH2ABC/"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.field);
        import(c.kind, fileBytes(readerFixture(c.fixture)));
        EXPECT_EQ(cell(c.row, &data->Table2.field(c.field)), u(c.stored));
    }
    EXPECT_EQ(data->Table1Kisanimi->asString(), "UHF Torstai 7.6.2001");
    EXPECT_EQ(data->Table1Call->asString(), "OH2XYZ");
}

TEST_F(Import, EdiEquipmentIsReadIntoANewConfigurationOnlyWhenAsked) {
    const QByteArray file = fileBytes(readerFixture("tuiskuri_vhf.edi"));
    const int configurations = configurationCount();

    import(ImportKind::Edi, file, answering(std::nullopt));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(configurationCount(), configurations);
    EXPECT_EQ(data->Table1Kokoonpano->asString(), "Perus");
    EXPECT_EQ(data->Table3.field("Oprc").asString(), "OH2XYZ");

    import(ImportKind::Edi, file, answering(u("Mökki")));
    EXPECT_EQ(configurationCount(), configurations + 1);
    EXPECT_EQ(data->Table1Kokoonpano->asString(), u("Mökki"));
    tbl::Table& equipment = data->Table6;
    ASSERT_TRUE(equipment.locate("Kokoonpano", u("Mökki")));
    EXPECT_EQ(equipment.field("Kutsu").asString(), "OH2XYZ");
    EXPECT_EQ(equipment.field("Lokaattori").asString(), "KP20LE");
    EXPECT_EQ(equipment.field("Osr1").asString(), u("Mäkitie 3"));
    EXPECT_EQ(equipment.field("Kunta").asString(), u("Jyväskylä"));
    EXPECT_EQ(equipment.field("Rx").asString(), "IC-275 + esivahvistin");
    EXPECT_EQ(equipment.field("Hagl").asFloat(), 10);
    EXPECT_EQ(equipment.field("Hasl").asFloat(), 120);
    tbl::Table& station = data->Table3;
    EXPECT_EQ(station.field("Oprc").asString(), "OH2ABC");
    EXPECT_EQ(station.field("Operaattori").asString(), u("Matti Meikäläinen"));
    EXPECT_EQ(station.field("Kbbs").asString(), "oh2abc@example.fi");
    expectEverythingRestored();
}

TEST_F(Import, ARefusedEdiFileCreatesNothingAndAsksNothing) {
    QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    lines[0] = "[REG1TEST;1] ";
    const int contests = contestCount();
    try {
        import(ImportKind::Edi, bytesOf(lines), answering(u("Mökki")));
        ADD_FAILURE() << "the file was not refused";
    } catch (const io::WrongFormat& e) {
        EXPECT_EQ(e.message(), u("Väärä tiedostomuoto!"));
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(contestCount(), contests);
    expectEverythingRestored();
}

struct StopCase {
    ImportKind kind{};
    const char* fixture{};
    int qso{};  // the 0-based QSO line (Tessu: record after the header) that is broken
    int kept{};
    const char* unit{};  // how the message names the failing line
};

// The line's date is made one that does not exist, keeping the line's length.
QStringList withBadDate(QStringList lines, int line, ImportKind kind) {
    const int at = kind == ImportKind::Raiku || kind == ImportKind::Edi ? 4 : 0;  // the day
    lines[line].replace(at, 2, "32");
    return lines;
}

TEST_F(Import, AnImportStoppedByABadLineKeepsTheRowsBeforeItInAConsistentContest) {
    const StopCase cases[] = {
        {ImportKind::Edi, "tuiskuri_vhf.edi", 2, 2, "Rivin"},
        {ImportKind::Raiku, "kesakisa.asc", 1, 1, "Rivin"},
        {ImportKind::Tessu, "syyskisa.tes", 2, 2, "Rivin"},  // records are its lines
        {ImportKind::Lokkari, "heinakisa.log", 2, 2, "Rivin"},
        {ImportKind::Rastas, "torstai.log", 1, 1, "Rivin"},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QStringList lines = fixtureLines(c.fixture);
        const auto first = c.kind == ImportKind::Edi      ? lines.indexOf("[QSORecords;4]") + 1
                           : c.kind == ImportKind::Rastas ? lines.indexOf("[QSO Records]") + 1
                           : c.kind == ImportKind::Tessu  ? 1
                                                          : 0;
        const QStringList broken = withBadDate(lines, int(first) + c.qso, c.kind);
        const int contests = contestCount();
        try {
            import(c.kind, bytesOf(broken));
            ADD_FAILURE() << "the import did not stop";
        } catch (const io::ImportStopped& e) {
            const int line = int(first) + c.qso + 1;  // 1-based, as is a Tessu record
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("%1 %2 ").arg(c.unit).arg(line)))
                << e.message().toStdString();
            EXPECT_EQ(e.line(), line);
            EXPECT_EQ(e.stored().qsos, c.kept);
            EXPECT_EQ(e.stored().contest, data->Table1Kisanumero->asInteger());
            EXPECT_EQ(storedRows(e.stored().contest), c.kept);
        }
        EXPECT_EQ(contestCount(), contests + 1);
        EXPECT_EQ(data->Table2.recordCount(), c.kept);
        EXPECT_EQ(totals(), recomputedTotals());
        expectEverythingRestored();
    }
}

// A header that does not convert leaves nothing of the file behind, not even the configuration
// that equipment reading would have added.
TEST_F(Import, AnImportStoppedInTheHeaderCreatesNothing) {
    struct Case {
        ImportKind kind{};
        const char* fixture{};
        int line{};
    };
    const Case cases[] = {{ImportKind::Edi, "tuiskuri_vhf.edi", 2},
                          {ImportKind::Rastas, "torstai.log", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        QStringList lines = fixtureLines(c.fixture);
        lines[c.line].replace(lines[c.line].indexOf("06"), 2, "13");
        const int contests = contestCount();
        const int configurations = configurationCount();
        try {
            import(c.kind, bytesOf(lines), answering(u("Uusi")));
            ADD_FAILURE() << "the import did not stop";
        } catch (const io::ImportStopped& e) {
            EXPECT_EQ(e.stored().contest, 0);
            EXPECT_EQ(e.stored().qsos, 0);
        }
        EXPECT_EQ(contestCount(), contests);
        EXPECT_EQ(configurationCount(), configurations);
        expectEverythingRestored();
    }
}

// The contest record is stored after the configuration and the station values that equipment
// reading sets: when it cannot be stored, neither is left behind.
TEST_F(Import, AContestThatCannotBeStoredLeavesNoConfigurationNorStationValues) {
    data->db.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON kisa "
        "BEGIN SELECT RAISE(ABORT, 'levy täynnä'); END");
    const int contests = contestCount();
    const int configurations = configurationCount();
    EXPECT_THROW(import(ImportKind::Edi, fileBytes(readerFixture("tuiskuri_vhf.edi")),
                        answering(u("Mökki"))),
                 tbl::EngineError);
    EXPECT_EQ(contestCount(), contests);
    EXPECT_EQ(configurationCount(), configurations);
    EXPECT_EQ(sqlCount("SELECT count(*) FROM asema.asema WHERE Oprc = 'OH2XYZ'"), 1);
    EXPECT_FALSE(data->Table6.locate("Kokoonpano", u("Mökki"))) << "the view shows the file";
    EXPECT_EQ(data->Table3.field("Oprc").asString(), "OH2XYZ");
    EXPECT_EQ(data->Table1.recordCount(), contests);
    expectEverythingRestored();
}

// A table that refuses the third row of the new contest, as a full disk would refuse it: the
// whole import goes, its backup lines too, and the message says so, naming the file and the
// cause.
TEST_F(Import, AnImportStoppedByTheTablesStoresNothingAndSaysSo) {
    data->db.exec(
        "CREATE TRIGGER kisarivi.third BEFORE INSERT ON kisarivi "
        "WHEN (SELECT count(*) FROM kisarivi WHERE Kisanumero = NEW.Kisanumero) = 2 "
        "BEGIN SELECT RAISE(ABORT, 'kolmas rivi'); END");
    const struct {
        ImportKind kind;
        const char* fixture;
        QByteArray backup;  // the backup file before the import; null: none
    } cases[] = {{ImportKind::Edi, "tuiskuri_vhf.edi", {}},
                 {ImportKind::Raiku, "kesakisa.asc", {}},
                 {ImportKind::Tessu, "syyskisa.tes", "earlier line\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        QFile::remove(data->backupFile());
        if (!c.backup.isNull()) writeFile(data->backupFile(), c.backup);
        const QStringList& files = TKisadata::tableFiles();
        QList<QByteArray> before;
        for (const QString& file : files) before << fileBytes(dir.path(file));
        const int current = data->Table1Kisanumero->asInteger();
        try {
            import(c.kind, fileBytes(readerFixture(c.fixture)), answering(u("Mökki")));
            ADD_FAILURE() << "the import was stored";
        } catch (const tbl::EngineError& e) {
            EXPECT_EQ(e.message(), u("tuonti peruttiin, mitään ei tallennettu: kisarivi.db: "
                                     "tiedostoon lisätty sääntö (trigger) esti muutoksen "
                                     "(kolmas rivi)"));
        }
        for (qsizetype i = 0; i < files.size(); ++i) {
            EXPECT_TRUE(fileBytes(dir.path(files[i])) == before[i]) << files[i].toStdString();
        }
        EXPECT_TRUE(fileBytes(data->backupFile()) == c.backup)
            << "the backup has no line of a row not stored";
        EXPECT_EQ(QFileInfo::exists(data->backupFile()), !c.backup.isNull());
        EXPECT_EQ(data->Table1.recordCount(), contestCount());
        EXPECT_EQ(data->Table1Kisanumero->asInteger(), current);
        EXPECT_FALSE(data->Table6.locate("Kokoonpano", u("Mökki")));
        expectEverythingRestored();
    }
}

TEST_F(Import, ATessuYearGoesIntoEveryQso) {
    import(ImportKind::Tessu, fileBytes(readerFixture("syyskisa.tes")), {.tessuYear = 2001});
    for (int row = 0; row < data->Table2.recordCount(); ++row) {
        EXPECT_EQ(data->Table2.viewValue(row, *data->Table2Pvm).toDate().year(), 2001);
    }
}

// Counted here without the reader: the lines after the "[QSORecords" line that do not begin
// with "[" and are longer than 10 characters.
int qsoLinesOf(const QStringList& lines) {
    int count = 0;
    bool records = false;
    for (const QString& line : lines) {
        if (!records) {
            records = line.startsWith("[QSORecords");
        } else if (!line.startsWith('[') && line.size() > 10) {
            ++count;
        }
    }
    return count;
}

TEST_F(Import, EveryRealEdiLogIsStoredWholeOrRefused) {
    const QDir dir = testdata::folder("edi");
    if (!testdata::present(dir)) return;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 62) << dir.path().toStdString();

    QList<io::ImportResult> imported;
    QStringList notes;
    int refused = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = fileBytes(dir.filePath(name));
        const int contests = contestCount();
        try {
            const io::ImportResult result = import(ImportKind::Edi, bytes);
            EXPECT_EQ(result.qsos, qsoLinesOf(io::decodeLines(bytes)));
            EXPECT_EQ(totals(), recomputedTotals());
            imported << result;
            const QString note = io::shortfallNote(result);
            if (!note.isEmpty()) notes << name + ": " + note;
        } catch (const io::WrongFormat&) {
            EXPECT_EQ(contestCount(), contests);
            ++refused;
        } catch (const io::ImportStopped& e) {
            ADD_FAILURE() << e.message().toStdString();
            imported << e.stored();
        }
        expectEverythingRestored();
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(imported.size() + refused, names.size());
    // Three logs announce more QSOs than they hold.
    EXPECT_EQ(notes,
              (QStringList{u("LZ1MW_144.edi: tiedostossa ilmoitettiin 5 QSOa, luettiin 4"),
                           u("LZ1ZX_144.edi: tiedostossa ilmoitettiin 28 QSOa, luettiin 27"),
                           u("LZ2VR_144.edi: tiedostossa ilmoitettiin 13 QSOa, luettiin 9")}));
    // Read back from the files: no contest holds other rows than it was reported with.
    close();
    open();
    for (const io::ImportResult& result : imported) {
        EXPECT_EQ(storedRows(result.contest), result.qsos) << "contest " << result.contest;
    }
}

// --- Files of other programs that the readers took wrongly ------------------------------------

QByteArray withLfEnds(QByteArray bytes) {
    return bytes.replace("\r\n", "\n");
}

// The records of a Tessu file with LF line ends were read one place later on every line.
TEST_F(Import, ATessuLogWithLfLineEndsIsStoredWithItsDates) {
    const io::ImportResult result =
        import(ImportKind::Tessu, withLfEnds(fileBytes(readerFixture("syyskisa.tes"))),
               {.tessuYear = 2001});
    EXPECT_EQ(result.qsos, 3);
    EXPECT_EQ(column(data->Table2Pvm), (QStringList{"3.6.2001", "3.6.2001", "4.6.2001"}));
    EXPECT_EQ(column(data->Table2Kutsu), (QStringList{"OH2ABC", "OH3XYZ/P", "OH6AA"}));
    EXPECT_EQ(column(data->Table2Qra), (QStringList{"KP20AB", "KP11CD", "KP22EF"}));
}

struct CutCase {
    ImportKind kind{};
    const char* fixture{};
    qsizetype length{};  // of the last line, cut after the call
    const char* message{};
};

// A last record cut short was stored as a QSO with a date, a time and a call.
TEST_F(Import, ALastRecordCutShortStopsTheImportNamingItsLine) {
    const CutCase cases[] = {
        {ImportKind::Tessu, "syyskisa.tes", 16,
         "Rivi 4 on liian lyhyt: siitä puuttuu lähetetty raportti"},
        {ImportKind::Lokkari, "heinakisa.log", 15,
         "Rivi 3 on liian lyhyt: siitä puuttuu lähetetty raportti"},
        {ImportKind::Rastas, "torstai.log", 30,
         "Rivi 18 on liian lyhyt: siitä puuttuu vastaanotettu raportti"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        QStringList lines = fixtureLines(c.fixture);
        lines.last().truncate(c.length);
        try {
            import(c.kind, bytesOf(lines));
            ADD_FAILURE() << "the import did not stop";
        } catch (const io::ImportStopped& e) {
            EXPECT_EQ(e.message(), u(c.message));
            EXPECT_EQ(storedRows(e.stored().contest), 2);
        }
        expectEverythingRestored();
    }
}

// DOS editors leave empty lines at the end; they failed an import that had stored every QSO.
TEST_F(Import, EmptyLinesAtTheEndOfTheFileEndItWithoutAnError) {
    const std::pair<ImportKind, const char*> cases[] = {
        {ImportKind::Raiku, "kesakisa.asc"},
        {ImportKind::Tessu, "syyskisa.tes"},
        {ImportKind::Lokkari, "heinakisa.log"},
        {ImportKind::Rastas, "torstai.log"},
    };
    for (const auto& [kind, fixture] : cases) {
        SCOPED_TRACE(fixture);
        const io::ImportResult result =
            import(kind, fileBytes(readerFixture(fixture)) + "\r\n\r\n  \r\n");
        EXPECT_EQ(result.qsos, 3);
        EXPECT_EQ(storedRows(result.contest), 3);
    }
}

// A real program writes " ;;;;;;;;;;;;;;" right after "[QSORecords;9]"; it left an empty contest.
TEST_F(Import, APlaceholderQsoLineOfSeparatorsIsSkipped) {
    QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    lines.insert(lines.indexOf("[QSORecords;4]") + 1, " ;;;;;;;;;;;;;;");
    const io::ImportResult result = import(ImportKind::Edi, bytesOf(lines));
    EXPECT_EQ(result.qsos, 4);
    EXPECT_EQ(column(data->Table2Kutsu), (QStringList{"OH1AA", "OH3BB", "OH4CC", "OH1AA"}));
}

// 432 was stored as 432, outside the program's 433: no scoring, repeat check, map or ADIF band.
TEST_F(Import, BandsAreStoredAsTheProgramsBandNumbers) {
    QStringList raiku = fixtureLines("kesakisa.asc");
    raiku[0].replace(" 144 ", " 145 ");
    QStringList rastas = fixtureLines("torstai.log");
    rastas[16].replace(" 433 ", " 432 ");
    const struct {
        ImportKind kind;
        QByteArray file;
        QStringList bands;
    } cases[] = {
        {ImportKind::Raiku, bytesOf(raiku), {"144", "1296", "433"}},
        {ImportKind::Lokkari, fileBytes(readerFixture("heinakisa.log")), {"144", "10000", "433"}},
        {ImportKind::Rastas, bytesOf(rastas), {"433", "433", "433"}},
    };
    for (const auto& c : cases) {
        import(c.kind, c.file);
        EXPECT_EQ(column(data->Table2Band), c.bands);
    }
}

// A "1,3 GHz" log gave rows without a band, and an ADIF export without BAND and with <FREQ:0>.
TEST_F(Import, EveryEdiRowTakesTheBandOfItsFileAndExportsAsAdif) {
    QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    lines[lines.indexOf("PBand=144 MHz")] = "PBand=1,3 GHz";
    import(ImportKind::Edi, bytesOf(lines));
    EXPECT_EQ(data->Table1Tyyppi->asString(), "1,3 GHz-testi");
    EXPECT_EQ(column(data->Table2Band), (QStringList{"1296", "1296", "1296", "1296"}));

    const QByteArray adif = saved(4);
    EXPECT_EQ(adif_check::fileProblems(adif), std::vector<std::string>{});
    std::string error;
    const auto file = adif_check::parseAdif(adif, &error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->records.size(), 4u);
    for (const adif_check::AdifRecord& record : file->records) {
        EXPECT_EQ(adif_check::valueOf(record, "BAND"), "23cm");
        EXPECT_EQ(adif_check::valueOf(record, "FREQ"), "1296");
    }
}

// Rows without a band (a band column that is not a number) and modes ADIF has no name for gave
// <FREQ:0> and <MODE:3>S.B.
TEST_F(Import, RowsWithoutABandOrAnAdifModeExportAsAdifWithoutThem) {
    import(ImportKind::Lokkari,
           bytesOf({"0306990905OH2ABC     59 59    S.B", "0306990917OH3XYZ/P   599579144CW "}));
    EXPECT_EQ(column(data->Table2Band), (QStringList{"0", "144"}));
    const QByteArray adif = saved(4);
    EXPECT_EQ(adif_check::fileProblems(adif), std::vector<std::string>{});
    std::string error;
    const auto file = adif_check::parseAdif(adif, &error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->records.size(), 2u);
    EXPECT_EQ(adif_check::valueOf(file->records[0], "FREQ"), std::nullopt);
    EXPECT_EQ(adif_check::valueOf(file->records[0], "BAND"), std::nullopt);
    EXPECT_EQ(adif_check::valueOf(file->records[0], "MODE"), std::nullopt);
    EXPECT_EQ(adif_check::valueOf(file->records[1], "FREQ"), "144");
    EXPECT_EQ(adif_check::valueOf(file->records[1], "MODE"), "CW");
}

// A distance of 131.6 km from an imported log was written "131,6", which a robot refuses.
TEST_F(Import, AnImportedDistanceWithDecimalsIsSavedAsWholePoints) {
    QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    const auto first = lines.indexOf("[QSORecords;4]") + 1;
    lines[first].replace(";123;", ";131,6;");
    lines[first + 1].replace(";45;", ";44,5;");
    import(ImportKind::Edi, bytesOf(lines));
    EXPECT_EQ(cell(0, data->Table2Qrb), "131,6");

    const QStringList edi = io::decodeLines(saved(1));
    // 132 + 44 + 0 (no locator) + 0 (the duplicate), and two squares of 500
    EXPECT_TRUE(edi.contains("CQSOP=176")) << edi.join('\n').toStdString();
    EXPECT_TRUE(edi.contains("CToSc=1176"));
    const auto saved = edi.indexOf("[QSORecords;4]") + 1;
    EXPECT_EQ(edi[saved].split(';').value(10), "132");
    EXPECT_EQ(edi[saved + 1].split(';').value(10), "44");
}

// A real log's line with one field too few stopped the import at its empty points field.
TEST_F(Import, AQsoLineWithoutItsLastFieldsIsStoredWithAnEmptyDistance) {
    QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    const auto second = lines.indexOf("[QSORecords;4]") + 2;
    lines[second] = "010603;0930;OH3BB;2;599;;579;;;KP21CD";
    const io::ImportResult result = import(ImportKind::Edi, bytesOf(lines));
    EXPECT_EQ(result.qsos, 4);
    EXPECT_EQ(cell(1, data->Table2Kutsu), "OH3BB");
    EXPECT_EQ(cell(1, data->Table2Qra), "KP21CD");
    EXPECT_EQ(cell(1, data->Table2Qrb), "");  // not the distance of the locator
    EXPECT_EQ(cell(1, data->Table2Pist), "0");
    EXPECT_EQ(totals(), recomputedTotals());
}

// A NUL byte inside a call was stored inside the call sign.
TEST_F(Import, ANulByteEndsTheTextOfItsField) {
    QByteArray edi = fileBytes(readerFixture("tuiskuri_vhf.edi"));
    edi.replace(";OH3BB;", QByteArray(";OH3BB\0/P;", 10));
    import(ImportKind::Edi, edi);
    EXPECT_EQ(column(data->Table2Kutsu), (QStringList{"OH1AA", "OH3BB", "OH4CC", "OH1AA"}));

    QByteArray raiku = fileBytes(readerFixture("kesakisa.asc"));
    raiku.replace("OH5K  ", QByteArray("OH5\0K ", 6));
    import(ImportKind::Raiku, raiku);
    EXPECT_EQ(lastCall(), "OH5");
}

// A Ctrl-Z inside the file ended the import silently with fewer rows than its count.
TEST_F(Import, AFileThatHoldsFewerQsosThanItAnnouncesSaysSo) {
    QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    const auto records = lines.indexOf("[QSORecords;4]");
    EXPECT_EQ(io::shortfallNote(import(ImportKind::Edi, bytesOf(lines))), "");

    lines[records] = "[QSORecords;5]";
    lines[records + 3].prepend(QChar(0x1A));
    const io::ImportResult result = import(ImportKind::Edi, bytesOf(lines));
    EXPECT_EQ(result.qsos, 2);
    EXPECT_EQ(storedRows(result.contest), 2);
    EXPECT_EQ(result.announced, 5);
    EXPECT_EQ(io::shortfallNote(result), "tiedostossa ilmoitettiin 5 QSOa, luettiin 2");
}

}  // namespace
