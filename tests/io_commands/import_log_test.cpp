// Log files stored as new contests through the data module: the rows and their values, the
// record events that run on them, the equipment configuration of an EDI file, and every way the
// import can end.
#include <QDir>

#include "commands_fixture.h"
#include "io/import_log.h"
#include "io/text_codec.h"

namespace {

using commands_test::Commands;
using commands_test::fileBytes;
using commands_test::readerFixture;
using commands_test::Totals;
using commands_test::u;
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
        EXPECT_EQ(cell(row, data->Table2Qrb), f[10]);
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
        {ImportKind::Tessu, "syyskisa.tes", 2, 2, "Tietueen"},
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
    const QDir dir(QStringLiteral(TUISKURI_SHARED_DIR "/testdata/edi"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 62) << dir.path().toStdString();

    QList<io::ImportResult> imported;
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
    // Read back from the files: no contest holds other rows than it was reported with.
    close();
    open();
    for (const io::ImportResult& result : imported) {
        EXPECT_EQ(storedRows(result.contest), result.qsos) << "contest " << result.contest;
    }
}

}  // namespace
