/*
 * Feeds four log readers with fixture files and with lines built here, and checks the rows,
 * contest values and errors that come out. Fixture text reaches a reader whole or as lines; the
 * reader returns an ImportedLog or throws an ImportError carrying a line number, a Finnish message
 * and the log read so far. Tests for one format come first, then tests shared between formats,
 * driven by tables that hold the reader as a std::function. The expectations lean on fixtures of
 * three QSOs each, and cases edit them by line index or character offset, so changing a fixture
 * moves those positions.
 */
#include "io/other_readers.h"

#include <gtest/gtest.h>

#include <functional>

#include "readers_support.h"

namespace {

using io::ImportedLog;
using io::ImportedQso;
using readers_test::fixtureLines;
using readers_test::fixtureText;
using readers_test::q;

// --- Raiku -----------------------------------------------------------------------------------

TEST(RaikuReader, ReadsEveryLineAsOneQso) {
    const ImportedLog log = io::readRaiku(fixtureLines("kesakisa.asc"));
    ASSERT_EQ(log.qsos.size(), 3u);
    const ImportedQso& first = log.qsos[0];
    // Line numbers count from 1, while the vector of rows counts from 0.
    EXPECT_EQ(first.line, 1);
    EXPECT_EQ(first.Pvm, QDate(2001, 6, 3));
    EXPECT_EQ(first.Utc, QTime(9, 5));
    EXPECT_EQ(first.Kutsu, q("OH2ABC"));
    EXPECT_EQ(first.Rsta, q("59"));
    EXPECT_EQ(first.Rsts, q("59"));
    EXPECT_EQ(first.Band, 144.0);
    EXPECT_EQ(first.Mode, q("SSB"));
    // The format carries no locator, no municipality, no distance and no marks.
    EXPECT_EQ(first.Qra, std::nullopt);
    // A value the format does not carry stays std::nullopt, which differs from a 0 or a blank that
    // was read.
    EXPECT_EQ(first.Ohc, std::nullopt);
    EXPECT_EQ(first.Qrb, std::nullopt);
    EXPECT_EQ(first.Uusi, std::nullopt);
    EXPECT_EQ(first.Tupla, std::nullopt);

    EXPECT_EQ(log.qsos[1].Kutsu, q("OH3XYZ/P"));
    EXPECT_EQ(log.qsos[1].Rsta, q("599"));
    EXPECT_EQ(log.qsos[1].Rsts, q("579"));
    EXPECT_EQ(log.qsos[1].Band, 1296.0);
    // The mode keeps its trailing blank, though the reports of this format come without theirs.
    // Comparing with "CW" would fail.
    EXPECT_EQ(log.qsos[1].Mode, q("CW "));
    EXPECT_EQ(log.qsos[2].Pvm, QDate(2001, 6, 4));
    EXPECT_EQ(log.qsos[2].Utc, QTime(23, 59));
    EXPECT_EQ(log.qsos[2].Rsts, q("55"));
    EXPECT_EQ(log.qsos[2].Band, 433.0);  // written 432

    // No contest values: the new contest keeps its defaults.
    EXPECT_EQ(log.contest.Kisanimi, std::nullopt);
    EXPECT_EQ(log.contest.Tyyppi, std::nullopt);
}

// One band text and its outcome, shared by the Raiku and Lokkari tables. An mhz without a value
// means that the reader must throw.
struct BandCase {
    const char* band{};
    std::optional<double> mhz{};  // none: the band does not convert
};

// The band of the line "010603 0905 OH2ABC       59  59  <band> 001 SSB".
TEST(RaikuReader, ABandWithADecimalPointIsAGhzBand) {
    // A point or comma selects a GHz band by its short name, so "1.3" gives 1296, while "1.7" has
    // a point but names no band and fails. Without a point the number counts as MHz: 432 lies in
    // the 433 band and becomes 433, while 70 stays 70.
    const BandCase cases[] = {
        {"144", 144},
        {"50", 50},
        {"1.3", 1296},
        {"2.3", 2300},
        {"3.4", 3400},
        {"5.7", 5670},
        {"10.0", 10000},
        {"24.0", 24000},
        {"10.", 10000},
        {"1,3", 1296},
        {"10", 10},  // no decimal point: the number as it is
        // whole numbers inside a band are that band
        {"432", 433},
        {"433", 433},
        {"145", 144},
        {"1296", 1296},
        {"10368", 10000},
        {"70", 70},
        {"1.7", std::nullopt},
        {"0.5", std::nullopt},
        {"2m", std::nullopt},
        {"x", std::nullopt},
    };
    for (const BandCase& c : cases) {
        // The band texts differ in length, so the columns after them shift from case to case. The
        // mode check below therefore also shows that the mode is found behind a band of two
        // characters as well as one of five.
        const QString line =
            QStringLiteral("010603 0905 OH2ABC       59  59  %1 001 SSB").arg(q(c.band));
        if (c.mhz) {
            const ImportedLog log = io::readRaiku({line});
            ASSERT_EQ(log.qsos.size(), 1u);
            EXPECT_EQ(log.qsos[0].Band, *c.mhz) << c.band;
            EXPECT_EQ(log.qsos[0].Mode, q("SSB")) << c.band;
        } else {
            try {
                io::readRaiku({line});
                // Reached only when the reader returned instead of throwing. ADD_FAILURE records
                // the failure and lets the loop go on to the other bands.
                ADD_FAILURE() << "read band '" << c.band << "'";
            } catch (const io::ImportError& e) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("Rivin 1 bandi '%1' ei ole kelvollinen").arg(q(c.band)));
            }
        }
    }
}

TEST(RaikuReader, ADotFurtherOnInTheLineMakesTheBandADecimalPointBand) {
    // The band itself is "10", which alone would stay 10 as in the table above. The point in "S.B"
    // turns it into the 10 GHz band, because the point is looked for beyond the band's own text.
    const ImportedLog log = io::readRaiku({q("010603 0905 OH2ABC       59  59  10 001 S.B")});
    ASSERT_EQ(log.qsos.size(), 1u);
    EXPECT_EQ(log.qsos[0].Band, 10000.0);
}

// --- Lokkari ---------------------------------------------------------------------------------

TEST(LokkariReader, ReadsEveryLineAsOneQsoInFixedColumns) {
    const ImportedLog log = io::readLokkari(fixtureLines("heinakisa.log"));
    ASSERT_EQ(log.qsos.size(), 3u);
    const ImportedQso& first = log.qsos[0];
    EXPECT_EQ(first.Pvm, QDate(1999, 6, 3));
    EXPECT_EQ(first.Utc, QTime(9, 5));
    EXPECT_EQ(first.Kutsu, q("OH2ABC"));
    // Reports are taken here with their padding: the field is three characters wide, so "59" comes
    // out as "59 ".
    EXPECT_EQ(first.Rsta, q("59 "));
    EXPECT_EQ(first.Rsts, q("59 "));
    EXPECT_EQ(first.Band, 144.0);
    EXPECT_EQ(first.Mode, q("SSB"));
    EXPECT_EQ(first.Qra, std::nullopt);
    EXPECT_EQ(first.Ohc, std::nullopt);

    EXPECT_EQ(log.qsos[1].Kutsu, q("OH3XYZ/P"));
    EXPECT_EQ(log.qsos[1].Rsta, q("599"));
    EXPECT_EQ(log.qsos[1].Rsts, q("579"));
    EXPECT_EQ(log.qsos[1].Band, 10000.0);
    EXPECT_EQ(log.qsos[1].Mode, q("CW "));
    EXPECT_EQ(log.qsos[2].Pvm, QDate(1999, 6, 4));
    EXPECT_EQ(log.qsos[2].Utc, QTime(0, 1));
    EXPECT_EQ(log.qsos[2].Band, 433.0);  // written 432
}

// The band of the line "0306990905OH2ABC     59 59 <band>SSB".
TEST(LokkariReader, ABandIsAWholeNumberOrADecimalPointBand) {
    // The band field has exactly three columns, so 10 GHz is written "10." and short numbers are
    // padded on either side. Text without a point that is no number gives 0 here, where the Raiku
    // reader throws; with a point it must name a known band, so " . " fails.
    const BandCase cases[] = {
        {"144", 144},
        {" 50", 50},
        {"50 ", 50},
        {"1.3", 1296},
        {"2.3", 2300},
        {"3.4", 3400},
        {"5.7", 5670},
        {"10.", 10000},
        {"24.", 24000},
        {"1,3", 1296},
        {"432", 433},
        {"145", 144},
        {"abc", 0},
        {"   ", 0},  // not a number: 0
        {"1.7", std::nullopt},
        {"0.5", std::nullopt},
        {" . ", std::nullopt},
    };
    for (const BandCase& c : cases) {
        // Columns are fixed: date 1-6, time 7-10, call 11-21, reports 22-24 and 25-27, band 28-30,
        // mode from 31. Each band in the table must be three characters long, or the mode would
        // move out of its place.
        const QString line = QStringLiteral("0306990905OH2ABC     59 59 %1SSB").arg(q(c.band));
        if (c.mhz) {
            const ImportedLog log = io::readLokkari({line});
            ASSERT_EQ(log.qsos.size(), 1u);
            EXPECT_EQ(log.qsos[0].Band, *c.mhz) << c.band;
            EXPECT_EQ(log.qsos[0].Mode, q("SSB")) << c.band;
        } else {
            EXPECT_THROW(io::readLokkari({line}), io::ImportError) << c.band;
        }
    }
}

// --- Tessu -----------------------------------------------------------------------------------

TEST(TessuReader, SkipsTheHeaderRecordAndDatesEveryQsoInTheGivenYear) {
    // The year is an argument because a QSO record holds only day and month. The reader takes the
    // whole text, not lines, since records may come without line ends.
    const ImportedLog log = io::readTessu(fixtureText("syyskisa.tes"), 2001);
    ASSERT_EQ(log.qsos.size(), 3u);
    const ImportedQso& first = log.qsos[0];
    // The header is record 1, so the first QSO has number 2 although it is row 0.
    EXPECT_EQ(first.line, 2);
    EXPECT_EQ(first.Pvm, QDate(2001, 6, 3));  // the header record says 1999
    EXPECT_EQ(first.Utc, QTime(9, 5));
    EXPECT_EQ(first.Kutsu, q("OH2ABC"));
    EXPECT_EQ(first.Rsta, q("59"));
    // The two reports differ in padding: the first comes trimmed, the second as its three raw
    // columns.
    EXPECT_EQ(first.Rsts, q("59 "));
    EXPECT_EQ(first.Ohc, 91);
    EXPECT_EQ(first.Mode, q("SSB"));
    EXPECT_EQ(first.Qra, q("KP20AB"));
    EXPECT_EQ(first.Band, std::nullopt);

    EXPECT_EQ(log.qsos[1].Kutsu, q("OH3XYZ/P"));
    EXPECT_EQ(log.qsos[1].Rsta, q("599"));
    EXPECT_EQ(log.qsos[1].Rsts, q("579"));
    EXPECT_EQ(log.qsos[1].Ohc, std::nullopt);  // "000"
    EXPECT_EQ(log.qsos[1].Mode, q("CW "));
    EXPECT_EQ(log.qsos[1].Qra, q("KP11CD"));
    EXPECT_EQ(log.qsos[2].Pvm, QDate(2001, 6, 4));
    EXPECT_EQ(log.qsos[2].Ohc, std::nullopt);  // blanks
    EXPECT_EQ(log.qsos[2].Mode, q("FM "));
    EXPECT_EQ(log.qsos[2].Qra, q("KP22EF"));
}

TEST(TessuReader, RecordsAreEightyCharactersWhateverTheLinesAre) {
    // Header and record are padded to 78 characters so that two more, blanks or CR LF, make a
    // record of 80.
    const QString header = q("TESSU").leftJustified(78);
    const QString record = q("2806 1 0905OH2ABC       59    59 091SSBKP20AB").leftJustified(78);
    const QString crlf = q("\r\n");
    // Records need no line ends at all...
    const QString blanks = q("  ");
    // Three runs of 80 characters make 240: the header and two QSOs.
    EXPECT_EQ(io::readTessu(header + blanks + record + blanks + record + blanks, 2001).qsos.size(),
              2u);
    // ...and with line ends, LF or CR LF, each line is a record of its own.
    const ImportedLog lf = io::readTessu(header + q("\n") + record + q("\n") + record, 2001);
    // With LF each line takes 79 characters, so cutting at multiples of 80 would start record 3 at
    // offset 160 instead of 158. Reading by lines gives both QSOs the right start.
    ASSERT_EQ(lf.qsos.size(), 2u);
    EXPECT_EQ(lf.qsos[1].Pvm, QDate(2001, 6, 28));
    EXPECT_EQ(lf.qsos[1].line, 3);
    // A last record without its line end is read; a tail of line ends is no record.
    EXPECT_EQ(io::readTessu(header + crlf + record + crlf + record, 2001).qsos.size(), 2u);
    // The second CR LF leaves an empty piece after the only QSO, which must neither count as a row
    // nor stop the import.
    EXPECT_EQ(io::readTessu(header + crlf + record + crlf + crlf, 2001).qsos.size(), 1u);
    EXPECT_EQ(io::readTessu(header + crlf, 2001).qsos.size(), 0u);
}

TEST(TessuReader, AnInvalidDateNamesTheLineOrRecordAndKeepsTheRecordsBefore) {
    // The fixture has CR LF line ends; without them its records are runs of 80 characters.
    const QString text = fixtureText("syyskisa.tes");
    // Two blanks replace each CR LF, so the length stays the same and offset 240, after three
    // records of 80, is the start of record 4 in both texts. One replacement below therefore
    // serves both cases.
    QString runs = text;
    runs.replace(q("\r\n"), q("  "));
    // The wording tells how the text was divided: "Rivin" names a line, "Tietueen" a record
    // counted in runs of 80 characters.
    const struct {
        QString text;
        const char* message;
    } cases[] = {
        {text, "Rivin 4 päivämäärä '29.02.2001' ei ole kelvollinen"},
        {runs, "Tietueen 4 päivämäärä '29.02.2001' ei ole kelvollinen"},
    };
    for (const auto& c : cases) {
        // 29 February: a date in 2000, none in 2001.
        const QString leap = c.text.left(240) + q("2902") + c.text.mid(244);
        // The same text reads whole with 2000 as the year, so the failure below comes from the
        // year passed in and not from the edit.
        EXPECT_EQ(io::readTessu(leap, 2000).qsos.size(), 3u);
        try {
            io::readTessu(leap, 2001);
            ADD_FAILURE() << "read 29 February 2001";
        } catch (const io::ImportError& e) {
            EXPECT_EQ(e.line(), 4);
            EXPECT_EQ(e.message(), q(c.message));
            // Records 2 and 3 were complete before record 4 failed, and the header gives no row.
            EXPECT_EQ(e.partial().qsos.size(), 2u);
        }
    }
}

// With LF line ends the 80-character records of a file shifted by one place a line: the month
// "6 " was taken, the first QSO dated 30.6. and the import stopped at record 3.
TEST(TessuReader, AFileWithLfLineEndsIsReadByLines) {
    QString text = fixtureText("syyskisa.tes");
    text.replace(q("\r\n"), q("\n"));
    const ImportedLog log = io::readTessu(text, 2001);
    ASSERT_EQ(log.qsos.size(), 3u);
    EXPECT_EQ(log.qsos[0].Pvm, QDate(2001, 6, 3));
    EXPECT_EQ(log.qsos[0].Kutsu, q("OH2ABC"));
    EXPECT_EQ(log.qsos[0].Qra, q("KP20AB"));
    EXPECT_EQ(log.qsos[1].Pvm, QDate(2001, 6, 3));
    EXPECT_EQ(log.qsos[2].Pvm, QDate(2001, 6, 4));
    EXPECT_EQ(log.qsos[2].Qra, q("KP22EF"));
}

TEST(TessuReader, ADateWithABlankInsideIsNoDate) {
    // The message puts a point after the second character and keeps the blanks where they were, so
    // "036 " is shown as "03.6 ".
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {{"036 ", "03.6 "}, {"3 06", "3 .06"}, {" 306", " 3.06"}};
    for (const auto& c : cases) {
        QString text = fixtureText("syyskisa.tes");
        // Offset 80 is the start of record 2, the first QSO, and its first four characters are day
        // and month. Replacing four by four leaves the other columns in place.
        text.replace(80, 4, q(c.date));
        try {
            io::readTessu(text, 2001);
            ADD_FAILURE() << "read the date '" << c.date << "'";
        } catch (const io::ImportError& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Rivin 2 päivämäärä '%1.2001' ei ole kelvollinen").arg(q(c.shown)));
            // The failing record is the first QSO, so no row precedes it and none is left half
            // filled.
            EXPECT_TRUE(e.partial().qsos.empty());
        }
    }
}

TEST(TessuReader, TheYearIsAWholeNumber) {
    // Blanks around the year are accepted. Text that is no number throws tbl::ConversionError, not
    // the ImportError of the readers, so a caller has to handle both types.
    EXPECT_EQ(io::readTessuYear(q("2001")), 2001);
    EXPECT_EQ(io::readTessuYear(q(" 1999 ")), 1999);
    EXPECT_THROW(io::readTessuYear(q("vuosi")), tbl::ConversionError);
    EXPECT_THROW(io::readTessuYear(q("")), tbl::ConversionError);
}

// --- Rastas ----------------------------------------------------------------------------------

TEST(RastasReader, ReadsTheContestFromTheHeaderAndTheQsosAfterTheirMark) {
    const ImportedLog log = io::readRastas(fixtureLines("torstai.log"));
    EXPECT_EQ(log.contest.Kisanimi, q("UHF Torstai 7.6.2001"));
    EXPECT_EQ(log.contest.Tyyppi, q("UHF-torstaitesti"));
    EXPECT_EQ(log.contest.Section, q("Yleinen"));
    EXPECT_EQ(log.contest.Pvm, QDate(2001, 6, 7));
    EXPECT_EQ(log.contest.Call, q("OH2XYZ"));
    EXPECT_EQ(log.contest.Wwl, q("KP20LE"));

    ASSERT_EQ(log.qsos.size(), 3u);
    const ImportedQso& first = log.qsos[0];
    EXPECT_EQ(first.line, 16);
    // A row gives only day and month; its year comes from the header of the same file.
    EXPECT_EQ(first.Pvm, QDate(2001, 6, 7));
    EXPECT_EQ(first.Utc, QTime(18, 5));
    // The call keeps the padding of its 15 columns, unlike in the other three formats.
    EXPECT_EQ(first.Kutsu, q("OH1ABC         "));
    EXPECT_EQ(first.Rsta, q(" 59"));
    EXPECT_EQ(first.Rsts, q(" 59"));
    EXPECT_EQ(first.Ohc, 91);
    EXPECT_EQ(first.Qra, q("KP10AB"));
    EXPECT_EQ(first.Band, 433.0);
    EXPECT_EQ(first.Mode, q("SSB"));
    // Here a blank number is read as 0, whereas the Tessu reader leaves the value unset.
    EXPECT_EQ(log.qsos[1].Ohc, 0);  // blanks are no number

    // A call that fills its 15 columns comes whole; the call field cuts it to 10 when stored.
    EXPECT_EQ(log.qsos[2].Kutsu, q("DL/OH2ABC/MM123"));
    // The call's last character, the 3 of "MM123", stands in column 25, where the report field
    // also begins. With the 59 after it the report reads "359", so an ordinary report needs a call
    // of at most 14 characters.
    EXPECT_EQ(log.qsos[2].Rsta, q("359"));  // column 25 belongs to both
    EXPECT_EQ(log.qsos[2].Rsts, q("579"));
    EXPECT_EQ(log.qsos[2].Ohc, 49);
}

// A title line and the contest type expected from it; no value means that the title matches no
// known type.
struct TypeCase {
    const char* title{};
    std::optional<QString> type{};
};

TEST(RastasReader, TheSecondLineGivesTheContestType) {
    // The match is case-sensitive, so "uhf torstai" gives no type. Both UHF titles share their
    // first word, and the second one decides between them.
    const TypeCase cases[] = {
        {"Kilpailu : UHF Torstai 7.6.2001", q("UHF-torstaitesti")},
        {"Kilpailu : UHF Testi", q("UHF-testi")},
        {"Kilpailu : VHF Testi", q("VHF-testi")},
        {"Kilpailu : SHF Testi", std::nullopt},
        {"Kilpailu : uhf torstai", std::nullopt},
    };
    for (const TypeCase& c : cases) {
        QStringList lines = fixtureLines("torstai.log");
        lines[1] = q(c.title);
        EXPECT_EQ(io::readRastas(lines).contest.Tyyppi, c.type) << c.title;
    }
}

TEST(RastasReader, WithoutTheQsoRecordsLineThereAreNoRows) {
    QStringList lines = fixtureLines("torstai.log");
    // One trailing blank is enough for the line not to count as the mark. The header is still
    // read, as the call below shows.
    lines[14] = q("[QSO Records] ");
    const ImportedLog log = io::readRastas(lines);
    EXPECT_TRUE(log.qsos.empty());
    EXPECT_EQ(log.contest.Call, q("OH2XYZ"));

    // The mark counts only after the thirteen header lines.
    EXPECT_TRUE(
        io::readRastas(lines.mid(0, 12) << q("[QSO Records]") << lines.mid(15)).qsos.empty());
}

TEST(RastasReader, AContestDateThatDoesNotConvertStopsAtLineFour) {
    QStringList lines = fixtureLines("torstai.log");
    // June has 30 days, so the text has the right form but is no date.
    lines[3] = q("Pvm      : 31.06.2001");
    try {
        io::readRastas(lines);
        ADD_FAILURE() << "read 31 June";
    } catch (const io::ImportError& e) {
        EXPECT_EQ(e.line(), 4);
        EXPECT_EQ(e.message(), q("Rivin 4 päivämäärä '31.06.2001' ei ole kelvollinen"));
        EXPECT_EQ(e.partial().contest.Kisanimi, q("UHF Torstai 7.6.2001"));
        EXPECT_EQ(e.partial().contest.Call, std::nullopt);
        EXPECT_TRUE(e.partial().qsos.empty());
    }
}

// --- Failures of every line-based format ------------------------------------------------------

struct FailureCase {
    const char* format{};
    std::function<ImportedLog(const QStringList&)> read{};
    const char* fixture{};
    qsizetype badIndex{};  // 0-based index of the line replaced
    const char* badLine{};
    const char* message{};
    // Rows read before the bad line. Raiku and Lokkari have no header, so it equals badIndex; in
    // Rastas 15 lines precede the first QSO, so index 17 gives 2.
    size_t rowsBefore{};
};

TEST(LineReaders, ALineThatDoesNotConvertStopsTheImportKeepingTheRowsBefore) {
    // An empty line is an error here because QSOs follow it. The other bad lines have the right
    // layout but one impossible value: month 32, minute 65, 31 June, a letter O among the digits
    // of a time, day 00 of month 13.
    const FailureCase cases[] = {
        {"Raiku", io::readRaiku, "kesakisa.asc", 1, "", "Rivi 2 on tyhjä", 1},
        {"Raiku", io::readRaiku, "kesakisa.asc", 1, "013203 0905 OH2ABC       59  59  144 001 SSB",
         "Rivin 2 päivämäärä '013203' ei ole kelvollinen", 1},
        {"Raiku", io::readRaiku, "kesakisa.asc", 1, "010603 0965 OH2ABC       59  59  144 001 SSB",
         "Rivin 2 kellonaika '0965' ei ole kelvollinen", 1},
        {"Lokkari", io::readLokkari, "heinakisa.log", 1, "", "Rivi 2 on tyhjä", 1},
        {"Lokkari", io::readLokkari, "heinakisa.log", 2, "3106990905OH2ABC     59 59 144SSB",
         "Rivin 3 päivämäärä '310699' ei ole kelvollinen", 2},
        {"Lokkari", io::readLokkari, "heinakisa.log", 0, "03069909O5OH2ABC     59 59 144SSB",
         "Rivin 1 kellonaika '09O5' ei ole kelvollinen", 0},
        {"Rastas", io::readRastas, "torstai.log", 16, "", "Rivi 17 on tyhjä", 1},
        {"Rastas", io::readRastas, "torstai.log", 17,
         "0013 1842 OH2ABC         59   579  49 KP22EF 433  CW ",
         "Rivin 18 päivämäärä '00.13.2001' ei ole kelvollinen", 2},
        {"Rastas", io::readRastas, "torstai.log", 15,
         "0706 18:5 OH2ABC         59   579  49 KP22EF 433  CW ",
         "Rivin 16 kellonaika '18:5' ei ole kelvollinen", 0},
    };
    for (const FailureCase& c : cases) {
        QStringList lines = fixtureLines(c.fixture);
        // Keeps the unedited lines; assigning to lines afterwards does not change this copy.
        const QStringList rowsOf = lines;
        lines[c.badIndex] = q(c.badLine);
        try {
            c.read(lines);
            ADD_FAILURE() << c.format << " read '" << c.badLine << "'";
        } catch (const io::ImportError& e) {
            EXPECT_EQ(e.line(), c.badIndex + 1) << c.format << " " << c.badLine;
            EXPECT_EQ(e.message(), q(c.message)) << c.format;
            const ImportedLog& partial = e.partial();
            // ASSERT leaves the test on a mismatch, so the loop below does not index rows that the
            // full log lacks.
            ASSERT_EQ(partial.qsos.size(), c.rowsBefore) << c.format << " " << c.badLine;
            // Every row kept is the complete row of its line.
            const ImportedLog whole = c.read(rowsOf);
            for (size_t i = 0; i < partial.qsos.size(); ++i) {
                EXPECT_EQ(partial.qsos[i].Kutsu, whole.qsos[i].Kutsu);
                EXPECT_EQ(partial.qsos[i].Mode, whole.qsos[i].Mode);
                EXPECT_EQ(partial.qsos[i].Band, whole.qsos[i].Band);
            }
        }
    }
}

// The Tessu reader over the lines of a file with CR LF ends, as the open command gives it.
ImportedLog readTessuLines(const QStringList& lines) {
    // Gives readTessu the signature of the line readers, with 2001 as the fixed year, so that it
    // fits the same tables.
    return io::readTessu(lines.join(q("\r\n")) + q("\r\n"), 2001);
}

struct FormatCase {
    const char* format{};
    std::function<ImportedLog(const QStringList&)> read{};
    const char* fixture{};
};

// The four readers behind one signature, each paired with a fixture it can read.
const FormatCase kFormats[] = {
    {"Raiku", io::readRaiku, "kesakisa.asc"},
    {"Tessu", readTessuLines, "syyskisa.tes"},
    {"Lokkari", io::readLokkari, "heinakisa.log"},
    {"Rastas", io::readRastas, "torstai.log"},
};

// DOS editors leave empty lines at the end: every QSO was read when they stopped the import.
TEST(LineReaders, EmptyLinesAfterTheLastQsoAreTheEndOfTheFile) {
    for (const FormatCase& c : kFormats) {
        const QStringList lines = fixtureLines(c.fixture);
        // The last added line holds only blanks, so a line need not be truly empty to belong to
        // the tail.
        const ImportedLog log = c.read(lines + QStringList{q(""), q(""), q("   ")});
        ASSERT_EQ(log.qsos.size(), 3u) << c.format;
        // Comparing with the plain file shows that the tail does not alter the last QSO.
        EXPECT_EQ(log.qsos[2].Kutsu, c.read(lines).qsos[2].Kutsu) << c.format;
    }
}

struct TruncatedCase {
    const char* format{};
    std::function<ImportedLog(const QStringList&)> read{};
    const char* fixture{};
    // Characters kept of that line, not the number removed.
    qsizetype length{};  // of the last line, cut
    const char* message{};
};

// A last record cut short became a QSO with nothing but a date, a time and a call.
TEST(LineReaders, ALineTooShortForItsReportsAndLocatorStopsTheImport) {
    // A field cut in the middle counts as missing. The Rastas locator fills columns 39-44, so 43
    // characters leave it one short; the Lokkari band fills 28-30, so 28 characters leave only its
    // first.
    const TruncatedCase cases[] = {
        {"Tessu", readTessuLines, "syyskisa.tes", 17,
         "Rivi 4 on liian lyhyt: siitä puuttuu lähetetty raportti"},
        {"Tessu", readTessuLines, "syyskisa.tes", 30,
         "Rivi 4 on liian lyhyt: siitä puuttuu vastaanotettu raportti"},
        {"Tessu", readTessuLines, "syyskisa.tes", 38,
         "Rivi 4 on liian lyhyt: siitä puuttuu lokaattori"},
        {"Lokkari", io::readLokkari, "heinakisa.log", 15,
         "Rivi 3 on liian lyhyt: siitä puuttuu lähetetty raportti"},
        {"Lokkari", io::readLokkari, "heinakisa.log", 24,
         "Rivi 3 on liian lyhyt: siitä puuttuu vastaanotettu raportti"},
        {"Lokkari", io::readLokkari, "heinakisa.log", 28,
         "Rivi 3 on liian lyhyt: siitä puuttuu bandi"},
        {"Rastas", io::readRastas, "torstai.log", 20,
         "Rivi 18 on liian lyhyt: siitä puuttuu lähetetty raportti"},
        {"Rastas", io::readRastas, "torstai.log", 32,
         "Rivi 18 on liian lyhyt: siitä puuttuu vastaanotettu raportti"},
        {"Rastas", io::readRastas, "torstai.log", 43,
         "Rivi 18 on liian lyhyt: siitä puuttuu lokaattori"},
        {"Rastas", io::readRastas, "torstai.log", 46,
         "Rivi 18 on liian lyhyt: siitä puuttuu bandi"},
    };
    for (const TruncatedCase& c : cases) {
        // Several cases share a format, so the length is needed to tell which one failed.
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.length));
        QStringList lines = fixtureLines(c.fixture);
        lines.last().truncate(c.length);
        try {
            c.read(lines);
            ADD_FAILURE() << "read '" << lines.last().toStdString() << "'";
        } catch (const io::ImportError& e) {
            // The cut line is the last one, so its number equals the count of lines.
            EXPECT_EQ(e.line(), lines.size());
            EXPECT_EQ(e.message(), q(c.message));
            EXPECT_EQ(e.partial().qsos.size(), 2u);
        }
    }
    // The mode, the last column, may be cut short.
    QStringList lines = fixtureLines("torstai.log");
    // The mode begins in column 51, so 52 characters leave two of it and the result is "CW"
    // without the usual blank.
    lines.last().truncate(52);
    EXPECT_EQ(io::readRastas(lines).qsos.back().Mode, q("CW"));
}

TEST(LineReaders, ANulEndsTheTextOfAField) {
    // The NUL is added as a QChar because q() takes a C string, which would end at it.
    const QChar nul(0);
    QStringList raiku = fixtureLines("kesakisa.asc");
    // The NUL takes the place of the B, so the line keeps its length and later columns do not
    // move.
    raiku[0].replace(q("OH2ABC"), q("OH2A") + nul + q("C"));
    EXPECT_EQ(io::readRaiku(raiku).qsos[0].Kutsu, q("OH2A"));

    QStringList rastas = fixtureLines("torstai.log");
    rastas[15].replace(q("OH1ABC"), q("OH1") + nul + q("BC"));
    rastas[1].replace(q("Torstai"), q("Tor") + nul + q("tai"));
    const ImportedLog log = io::readRastas(rastas);
    EXPECT_EQ(log.qsos[0].Kutsu, q("OH1"));
    // The locator behind the cut call is still read, so a NUL ends its own field and not the whole
    // line.
    EXPECT_EQ(log.qsos[0].Qra, q("KP10AB"));
    EXPECT_EQ(log.contest.Kisanimi, q("UHF Tor"));

    QStringList tessu = fixtureLines("syyskisa.tes");
    tessu[1].replace(q("KP20AB"), q("KP20") + nul + q("B"));
    EXPECT_EQ(readTessuLines(tessu).qsos[0].Qra, q("KP20"));
}

TEST(LineReaders, ACtrlZEndsTheFile) {
    QStringList lines = fixtureLines("kesakisa.asc");
    lines << QString(QChar(0x1A));
    // A Ctrl-Z on a line of its own adds no row and raises no error.
    EXPECT_EQ(io::readRaiku(lines).qsos.size(), 3u);
    lines[1] = QString(QChar(0x1A)) + lines[1];
    EXPECT_EQ(io::readRaiku(lines).qsos.size(), 1u);
}

}  // namespace
