/*
 * Pins down how readEdi turns the decoded lines of a REG1TEST log into a contest, an equipment and
 * a station record and a list of QSO rows. Most tests build a small file with ediFile, vary one
 * header value or QSO field and look at the returned structure; two read the fixture
 * tuiskuri_vhf.edi instead. An unset optional means that the file gave nothing to store, and is
 * kept apart from an empty text and from zero. Input that cannot be read ends in an exception:
 * WrongFormat for the first line, ImportError with the line number, a message and the log read so
 * far for a bad value.
 */
#include "io/edi_reader.h"

#include <gtest/gtest.h>

#include "readers_support.h"

namespace {

using io::ImportedLog;
using io::ImportedQso;
using io::readEdi;
using readers_test::fixtureLines;
using readers_test::q;

// A REG1TEST file with the given header lines and QSO lines.
QStringList ediFile(const QStringList& qsoLines, const QStringList& header = {}) {
    QStringList lines{q("[REG1TEST;1]"), q("TName=Testi"), q("TDate=20010603;20010603")};
    lines += header;
    // The announced count is the number of lines passed in, also when some of them are blank,
    // bracketed or otherwise no QSO, so it can be higher than the number of rows read.
    lines << q("[Remarks]") << QStringLiteral("[QSORecords;%1]").arg(qsoLines.size());
    lines += qsoLines;
    lines << q("[END;Tuiskuri]");
    return lines;
}

ImportedQso onlyRow(const char* qsoLine) {
    const ImportedLog log = readEdi(ediFile({q(qsoLine)}));
    // EXPECT and not ASSERT, because ASSERT can only leave a function that returns void. The empty
    // row returned below keeps front() from being called on an empty list, and the caller's own
    // checks then fail as well.
    EXPECT_EQ(log.qsos.size(), 1u) << qsoLine;
    return log.qsos.empty() ? ImportedQso{} : log.qsos.front();
}

TEST(EdiReader, ReadsBackTheFileThatTheProgramWrites) {
    const ImportedLog log = readEdi(fixtureLines("tuiskuri_vhf.edi"));

    EXPECT_EQ(log.contest.Kisanimi, q("Syysottelu"));
    EXPECT_EQ(log.contest.Pvm, QDate(2001, 6, 3));
    EXPECT_EQ(log.contest.Call, q("OH2XYZ"));
    EXPECT_EQ(log.contest.Wwl, q("KP20LE"));
    EXPECT_EQ(log.contest.Section, q("Yleinen"));
    EXPECT_EQ(log.contest.Tyyppi, q("VHF-testi"));

    EXPECT_EQ(log.equipment.Kutsu, q("OH2XYZ"));
    EXPECT_EQ(log.equipment.Lokaattori, q("KP20LE"));
    EXPECT_EQ(log.equipment.Osr1, q("Mäkitie 3"));
    EXPECT_EQ(log.equipment.Osr2, q("02100 Espoo"));
    EXPECT_EQ(log.equipment.Kunta, q("Jyväskylä"));
    EXPECT_EQ(log.equipment.Tx, q("IC-275"));
    EXPECT_EQ(log.equipment.Txpw, q("100"));
    EXPECT_EQ(log.equipment.Rx, q("IC-275 + esivahvistin"));
    EXPECT_EQ(log.equipment.Ant, q("2x9 el"));
    EXPECT_EQ(log.equipment.Hagl, 10);
    EXPECT_EQ(log.equipment.Hasl, 120);

    EXPECT_EQ(log.station.Operaattori, q("Matti Meikäläinen"));
    EXPECT_EQ(log.station.Oprc, q("OH2ABC"));
    EXPECT_EQ(log.station.Lahiosoite, q("Kotikatu 1"));
    EXPECT_EQ(log.station.Oosr2, q("A 5"));
    EXPECT_EQ(log.station.Pn, q("40100"));
    EXPECT_EQ(log.station.Kotip, q("Jyväskylä"));
    EXPECT_EQ(log.station.Puh, q("09-123456"));
    EXPECT_EQ(log.station.Kbbs, q("oh2abc@example.fi"));

    // The closing "[This EDI saved by ...]" line is no QSO.
    ASSERT_EQ(log.qsos.size(), 4u);
    const ImportedQso& first = log.qsos[0];
    // Lines are counted from 1 over the whole file, header included, so a row can be traced back
    // to its place in the log.
    EXPECT_EQ(first.line, 40);
    EXPECT_EQ(first.Pvm, QDate(2001, 6, 3));
    EXPECT_EQ(first.Utc, QTime(9, 5));
    EXPECT_EQ(first.Kutsu, q("OH1AA"));
    EXPECT_EQ(first.Mode, q("SSB"));
    EXPECT_EQ(first.Rsta, q("59"));
    EXPECT_EQ(first.Rsts, q("59"));
    EXPECT_EQ(first.Ohc, 91);
    EXPECT_EQ(first.Qra, q("KP10AB"));
    EXPECT_EQ(first.Qrb, 123.0);
    EXPECT_EQ(first.Uusi, q("N"));
    EXPECT_EQ(first.Tupla, q(""));
    EXPECT_EQ(first.Band, 144.0);  // the band that "PBand=" names

    EXPECT_EQ(log.qsos[1].Mode, q("CW"));
    EXPECT_EQ(log.qsos[1].Rsts, q("579"));
    EXPECT_EQ(log.qsos[1].Ohc, std::nullopt);
    EXPECT_EQ(log.qsos[2].Mode, q("FM"));
    EXPECT_EQ(log.qsos[2].Qra, std::nullopt);  // an empty locator leaves the row's own
    EXPECT_EQ(log.qsos[3].Tupla, q("D"));
    EXPECT_EQ(log.qsos[3].Uusi, q(""));
}

struct DateCase {
    const char* qsoLine{};
    QDate date{};
};

TEST(EdiReader, TwoDigitYearsFrom60AreThe1900s) {
    // The century turns between 59 and 60: "600229" becomes 29 February 1960, while "590228"
    // becomes 28 February 2059. Year 00 is 2000.
    const DateCase cases[] = {
        {"991231;2359;OH1AA;1;59;;59;;;KP10AB;1;;;;", QDate(1999, 12, 31)},
        {"000101;0000;OH1AA;1;59;;59;;;KP10AB;1;;;;", QDate(2000, 1, 1)},
        {"600229;1200;OH1AA;1;59;;59;;;KP10AB;1;;;;", QDate(1960, 2, 29)},
        {"590228;1200;OH1AA;1;59;;59;;;KP10AB;1;;;;", QDate(2059, 2, 28)},
    };
    for (const DateCase& c : cases) EXPECT_EQ(onlyRow(c.qsoLine).Pvm, c.date) << c.qsoLine;
}

struct ExchangeCase {
    const char* exchange{};
    std::optional<int> ohc{};
};

TEST(EdiReader, AReceivedExchangeOfTwoOrMoreCharactersIsTheMunicipality) {
    // The length is tested before the number. "5" is a single character and leaves the
    // municipality unset, "091" loses its leading zero and gives 91, and "KN22" is long enough but
    // no number, which gives 0 and not an unset value.
    const ExchangeCase cases[] = {
        {"091", 91},        {"91", 91},  {"5", std::nullopt},
        {"", std::nullopt}, {"KN22", 0},  // not a whole number
    };
    for (const ExchangeCase& c : cases) {
        // The serial numbers 001 and 002 are filled in here, so a reader that took the exchange
        // from a neighbouring field would give 1 or 2.
        const QString line =
            QStringLiteral("010603;0905;OH1AA;1;59;001;59;002;%1;KP10AB;5;;;;").arg(q(c.exchange));
        const ImportedLog log = readEdi(ediFile({line}));
        ASSERT_EQ(log.qsos.size(), 1u);
        EXPECT_EQ(log.qsos[0].Ohc, c.ohc) << c.exchange;
    }
}

struct ModeCase {
    const char* code{};
    std::optional<QString> mode{};
};

TEST(EdiReader, ModeCodesOtherThanSsbCwAndFmLeaveTheRowsMode) {
    // An unset mode is not an empty one: it tells the caller to keep what the row already has. An
    // empty code is treated like an unknown one and is no error.
    const ModeCase cases[] = {
        {"1", q("SSB")},     {"2", q("CW")},      {"6", q("FM")},
        {"0", std::nullopt}, {"3", std::nullopt}, {"", std::nullopt},
    };
    for (const ModeCase& c : cases) {
        const QString line =
            QStringLiteral("010603;0905;OH1AA;%1;59;;59;;;KP10AB;5;;;;").arg(q(c.code));
        const ImportedLog log = readEdi(ediFile({line}));
        ASSERT_EQ(log.qsos.size(), 1u);
        EXPECT_EQ(log.qsos[0].Mode, c.mode) << c.code;
    }
}

struct EndCase {
    const char* qsoLine{};
    const char* uusi{};
    const char* tupla{};
};

TEST(EdiReader, ASemicolonAfterTheLastFieldIsNoPartOfTheDuplicateMark) {
    // Counted from 0, the new-square mark is field 12 and the duplicate mark field 14. Taking all
    // the text after the last wanted separator would give "D;" in the second case. In the last
    // case field 13 holds an N of its own, which must not end up in the duplicate mark.
    const EndCase cases[] = {
        {"010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;N;;D", "N", "D"},
        {"010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;N;;D;", "N", "D"},
        {"010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;N;;", "N", ""},
        {"010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;;", "", ""},
        {"010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;N;N;", "N", ""},
    };
    for (const EndCase& c : cases) {
        const ImportedQso row = onlyRow(c.qsoLine);
        EXPECT_EQ(row.Uusi, q(c.uusi)) << c.qsoLine;
        EXPECT_EQ(row.Tupla, q(c.tupla)) << c.qsoLine;
    }
}

TEST(EdiReader, ThePointsOfTheFileAreTheDistance) {
    // A decimal comma and a decimal point give the same number, whatever the locale of the
    // machine.
    EXPECT_EQ(onlyRow("010603;0905;OH1AA;1;59;;59;;;KP10AB;12,5;;;;").Qrb, 12.5);
    EXPECT_EQ(onlyRow("010603;0905;OH1AA;1;59;;59;;;KP10AB;12.5;;;;").Qrb, 12.5);
    // A written 0 is a distance of zero; only an empty points field leaves the distance unset.
    EXPECT_EQ(onlyRow("010603;0905;OH1AA;1;59;;59;;;KP10AB;0;;;;").Qrb, 0.0);
}

TEST(EdiReader, RefusesAFirstLineThatIsNotExactlyTheFormatsMark) {
    const char* firstLines[] = {
        "[REG1TEST;1] ",   " [REG1TEST;1]", "[reg1test;1]", "[REG1TEST;2]", "",
        "ï»¿[REG1TEST;1]",  // a UTF-8 byte order mark read as Windows-1252
    };
    for (const char* first : firstLines) {
        // The rest of the file is valid, so the first line alone can be the reason for the
        // refusal.
        QStringList lines = ediFile({q("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;")});
        lines[0] = q(first);
        try {
            readEdi(lines);
            ADD_FAILURE() << "read a file beginning with '" << first << "'";
        } catch (const io::WrongFormat& e) {
            EXPECT_EQ(e.message(), q("Väärä tiedostomuoto!"));
        }
    }
    // A file without any lines has no first line to compare and must be refused in the same way,
    // not read out of range.
    EXPECT_THROW(readEdi({}), io::WrongFormat);
}

TEST(EdiReader, LinesEndedByLfOnlyReadAsLinesEndedByCrLf) {
    const QStringList lines = fixtureLines("tuiskuri_vhf.edi");
    QStringList withCr;
    // A CRLF file split at LF keeps a CR at the end of each line, which is what is imitated here.
    for (const QString& line : lines) withCr << line + QLatin1Char('\r');

    const ImportedLog plain = readEdi(lines);
    const ImportedLog split = readEdi(withCr);
    EXPECT_EQ(split.contest.Kisanimi, plain.contest.Kisanimi);
    // The values checked stand at the end of their lines, where a CR left in place would stick to
    // them: "120\r" is no whole number and would give 0, and the duplicate mark would be "D\r".
    EXPECT_EQ(split.equipment.Hasl, 120);
    ASSERT_EQ(split.qsos.size(), plain.qsos.size());
    EXPECT_EQ(split.qsos.back().Tupla, q("D"));
}

TEST(EdiReader, EveryLineIsTestedForEveryKeyAndTheLastOneCounts) {
    QStringList lines = ediFile({q("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;")});
    const auto remarks = lines.indexOf(q("[Remarks]"));
    lines.insert(remarks + 1, q("Kilpailun nimi oli TName=Kevätottelu"));
    const ImportedLog log = readEdi(lines);
    EXPECT_EQ(log.contest.Kisanimi, q("Kevätottelu"));
    EXPECT_EQ(log.qsos.size(), 1u);
}

struct HeightCase {
    const char* value{};
    int hagl{};
    int hasl{};
};

TEST(EdiReader, AntennaHeightsAboveGroundAndSea) {
    // Each height is converted on its own, and one that is missing or no whole number becomes 0
    // without an error: "10" gives 10 and 0, "12.5;x" gives 0 and 0. A negative height is kept.
    const HeightCase cases[] = {
        {"10;120", 10, 120}, {"10", 10, 0}, {"12.5;x", 0, 0}, {";", 0, 0}, {"-3;1500", -3, 1500},
    };
    for (const HeightCase& c : cases) {
        const ImportedLog log = readEdi(ediFile({}, {QStringLiteral("SAntH=%1").arg(q(c.value))}));
        EXPECT_EQ(log.equipment.Hagl, c.hagl) << c.value;
        EXPECT_EQ(log.equipment.Hasl, c.hasl) << c.value;
    }
}

struct BandCase {
    const char* pband{};
    std::optional<QString> type{};
};

TEST(EdiReader, TheBandGivesTheContestType) {
    // The type stays unset, and is not guessed, when the value fits none of the bands: "1.2 GHz"
    // is near a known band but outside it. A bare number is read as megahertz, so "1296" gives the
    // same type as "1296 MHz".
    const BandCase cases[] = {
        // the three characters of the band table
        {"50 MHz", q("50 MHz testi")},
        {"144 MHz", q("VHF-testi")},
        {"432 MHz", q("UHF-testi")},
        {"1,3 GHz", q("1,3 GHz-testi")},
        {"2,3 GHz", q("Mikroaaltotesti")},
        {"3,4 GHz", q("Mikroaaltotesti")},
        {"5,7 GHz", q("Mikroaaltotesti")},
        {"10 GHz", q("Mikroaaltotesti")},
        {"24 GHz", q("Mikroaaltotesti")},
        {"47 GHz", q("Mikroaaltotesti")},
        // a frequency inside one of the bands, or the band's name alone
        {"145 MHz", q("VHF-testi")},
        {"144", q("VHF-testi")},
        {"435 MHz", q("UHF-testi")},
        {"430 MHz", q("UHF-testi")},
        {"432MHz", q("UHF-testi")},
        {"1.3 GHz", q("1,3 GHz-testi")},
        {"1296 MHz", q("1,3 GHz-testi")},
        {"1296", q("1,3 GHz-testi")},
        {"50", q("50 MHz testi")},
        {"10368 MHz", q("Mikroaaltotesti")},
        {"10GHz", q("Mikroaaltotesti")},
        // anything else
        {"70 MHz", std::nullopt},
        {"2m", std::nullopt},
        {"", std::nullopt},
        {"1.2 GHz", std::nullopt},
        {"VHF", std::nullopt},
    };
    for (const BandCase& c : cases) {
        const ImportedLog log = readEdi(ediFile({}, {QStringLiteral("PBand=%1").arg(q(c.pband))}));
        EXPECT_EQ(log.contest.Tyyppi, c.type) << c.pband;
    }
}

TEST(EdiReader, AFileWithoutQsoRecordsGivesItsHeaderAndNoRows) {
    // The last line has the form of a QSO, but without a "[QSORecords" line before it no line is
    // taken as one.
    const ImportedLog log = readEdi({q("[REG1TEST;1]"), q("TName=Vain otsikko"), q("PCall=OH2XYZ"),
                                     q("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;")});
    EXPECT_EQ(log.contest.Kisanimi, q("Vain otsikko"));
    EXPECT_EQ(log.contest.Call, q("OH2XYZ"));
    EXPECT_TRUE(log.qsos.empty());
}

TEST(EdiReader, SkipsBracketedAndShortLinesAfterTheQsoRecordsLine) {
    const ImportedLog log = readEdi(ediFile({
        q("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;"),
        q(""),
        q("0123456789"),  // 10 characters
        q("[END;PaperQSO version 0.0.9.803]"),
        q("010603;0906;OH2BB;1;59;;59;;;KP10AB;5;;;;"),
    }));
    // The "[END" line in the middle is skipped and does not end the reading, so the QSO after it
    // is still found. The ten-character line is passed over silently, whereas "010603;0905" with
    // its eleven characters counts as a QSO line and fails for its missing call.
    ASSERT_EQ(log.qsos.size(), 2u);
    EXPECT_EQ(log.qsos[1].Kutsu, q("OH2BB"));
}

struct FailureCase {
    const char* qsoLine{};
    const char* message{};
};

TEST(EdiReader, AValueThatDoesNotConvertStopsAtItsLineKeepingTheRowsBefore) {
    const FailureCase cases[] = {
        {"991331;0905;OH3CC;1;59;;59;;;KP10AB;5;;;;",
         "Rivin 10 päivämäärä '991331' ei ole kelvollinen"},
        {"010230;0905;OH3CC;1;59;;59;;;KP10AB;5;;;;",
         "Rivin 10 päivämäärä '010230' ei ole kelvollinen"},
        {"01x603;0905;OH3CC;1;59;;59;;;KP10AB;5;;;;",
         "Rivin 10 päivämäärä '01x603' ei ole kelvollinen"},
        {"010603;2460;OH3CC;1;59;;59;;;KP10AB;5;;;;",
         "Rivin 10 kellonaika '2460' ei ole kelvollinen"},
        {"010603;9;OH3CC;1;59;;59;;;KP10AB;5;;;;", "Rivin 10 kellonaika '9' ei ole kelvollinen"},
        {"010603;0905;OH3CC;1;59;;59;;;KP10AB;viisi;;;;",
         "Rivin 10 pistemäärä 'viisi' ei ole kelvollinen luku"},
        {"01 603;0905;OH3CC;1;59;;59;;;KP10AB;5;;;;",
         "Rivin 10 päivämäärä '01 603' ei ole kelvollinen"},
        {"010603;0905", "Rivin 10 kutsu puuttuu"},
    };
    // Two good rows stand before the bad line and one after it, so the check can tell stopping at
    // the line from skipping it.
    for (const FailureCase& c : cases) {
        // Lines 1 to 7 are the header, the QSO lines 8 to 11.
        const QStringList lines =
            ediFile({q("010603;0900;OH1AA;1;59;;59;;;KP10AB;5;;;;"),
                     q("010603;0901;OH2BB;1;59;;59;;;KP10AB;5;;;;"), q(c.qsoLine),
                     q("010603;0902;OH4DD;1;59;;59;;;KP10AB;5;;;;")},
                    {q("PCall=OH2XYZ"), q("SAntH=10;120")});
        try {
            readEdi(lines);
            ADD_FAILURE() << "read " << c.qsoLine;
        } catch (const io::ImportError& e) {
            EXPECT_EQ(e.line(), 10) << c.qsoLine;
            EXPECT_EQ(e.message(), q(c.message));
            const ImportedLog& partial = e.partial();
            // Two rows and not three: the QSO of OH4DD after the bad line is not read, and the bad
            // row itself is not kept half filled.
            ASSERT_EQ(partial.qsos.size(), 2u) << c.qsoLine;
            EXPECT_EQ(partial.qsos[1].Kutsu, q("OH2BB"));
            EXPECT_EQ(partial.contest.Call, q("OH2XYZ"));
            EXPECT_EQ(partial.equipment.Hasl, 120);
        }
    }
}

// A real log's line with one field too few stopped at its empty points field.
TEST(EdiReader, MissingTrailingFieldsAreEmptyAndAnEmptyPointsFieldIsAnEmptyDistance) {
    // The line ends after the locator, has an empty points field, or has one with only a blank in
    // it. All three leave the distance unset, while a word such as "viisi" in the same field is an
    // error.
    const char* lines[] = {
        "010603;0905;OH3CC;1;59;;59;;;KP10AB",
        "010603;0905;OH3CC;1;59;;59;;;KP10AB;;;;;",
        "010603;0905;OH3CC;1;59;;59;;;KP10AB; ;;;;",
    };
    for (const char* line : lines) {
        const ImportedQso row = onlyRow(line);
        EXPECT_EQ(row.Kutsu, q("OH3CC")) << line;
        EXPECT_EQ(row.Qra, q("KP10AB")) << line;
        EXPECT_EQ(row.Qrb, std::nullopt) << line;
        EXPECT_EQ(row.Uusi, q("")) << line;
        EXPECT_EQ(row.Tupla, q("")) << line;
    }
    // Date, time and call are enough for a row. The missing mode and locator stay unset, so the
    // row keeps its own, but the missing report is an empty text.
    const ImportedQso shortest = onlyRow("010603;0905;OH3CC");
    EXPECT_EQ(shortest.Kutsu, q("OH3CC"));
    EXPECT_EQ(shortest.Mode, std::nullopt);
    EXPECT_EQ(shortest.Rsta, q(""));
    EXPECT_EQ(shortest.Qra, std::nullopt);
}

// " ;;;;;;;;;;;;;;" is what a real program writes right after "[QSORecords;9]".
TEST(EdiReader, AQsoLineOfOnlySeparatorsIsSkipped) {
    // Both separator lines are longer than the ten characters that are skipped as too short, and
    // their empty date would otherwise stop the reading as an invalid one.
    const ImportedLog log = readEdi(ediFile({
        q(" ;;;;;;;;;;;;;;"),
        q("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;"),
        q(";;;;;;;;;;;;;;;"),
        q("010603;0906;OH2BB;1;59;;59;;;KP10AB;5;;;;"),
    }));
    ASSERT_EQ(log.qsos.size(), 2u);
    EXPECT_EQ(log.qsos[0].Kutsu, q("OH1AA"));
    EXPECT_EQ(log.qsos[0].line, 7);  // after the placeholder on line 6
    EXPECT_EQ(log.qsos[1].Kutsu, q("OH2BB"));
}

struct QsoBandCase {
    const char* pband{};
    std::optional<double> band{};
};

// A REG1TEST file is one band's log; a band that the program does not keep gives rows without
// one, as does a file without "PBand=".
TEST(EdiReader, EveryRowTakesTheBandThatPBandNames) {
    // The row gets the program's own number for the band, not the frequency in the file: "432 MHz"
    // gives 433 and "10368 MHz" gives 10000. "47 GHz" leaves the rows without a band, although the
    // same value does give the contest a type.
    const QsoBandCase cases[] = {
        {"50 MHz", 50},    {"144 MHz", 144},         {"145 MHz", 144},         {"432 MHz", 433},
        {"435", 433},      {"1,3 GHz", 1296},        {"1.3 GHz", 1296},        {"1296 MHz", 1296},
        {"2,3 GHz", 2300}, {"3,4 GHz", 3400},        {"5,7 GHz", 5670},        {"10368 MHz", 10000},
        {"24 GHz", 24000}, {"47 GHz", std::nullopt}, {"70 MHz", std::nullopt}, {"", std::nullopt},
    };
    for (const QsoBandCase& c : cases) {
        const ImportedLog log = readEdi(ediFile({q("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;"),
                                                 q("010603;0906;OH2BB;1;59;;59;;;KP10AB;5;;;;")},
                                                {QStringLiteral("PBand=%1").arg(q(c.pband))}));
        // Two rows, because the band comes from the header and must reach each of them, not just
        // the first.
        ASSERT_EQ(log.qsos.size(), 2u);
        EXPECT_EQ(log.qsos[0].Band, c.band) << c.pband;
        EXPECT_EQ(log.qsos[1].Band, c.band) << c.pband;
    }
    EXPECT_EQ(onlyRow("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;").Band, std::nullopt);
}

TEST(EdiReader, ANulEndsTheTextOfAField) {
    // The NUL is joined on as a QChar, since a C string literal passed to q would end at it.
    const QChar nul(0);
    const ImportedLog log =
        readEdi(ediFile({q("010603;0905;OH1AA") + nul + q("XYZ;1;59") + nul + q("9;;59;;;KP10AB") +
                         nul + q("Q;5;;N;;")},
                        {q("PCall=OH2XYZ") + nul + q("ABC"), q("RName=Matti") + nul}));
    ASSERT_EQ(log.qsos.size(), 1u);
    EXPECT_EQ(log.qsos[0].Kutsu, q("OH1AA"));
    EXPECT_EQ(log.qsos[0].Rsta, q("59"));
    EXPECT_EQ(log.qsos[0].Qra, q("KP10AB"));
    // The mark stands after three fields with a NUL in them: the NUL cuts only its own field, and
    // the separators behind it still count.
    EXPECT_EQ(log.qsos[0].Uusi, q("N"));
    EXPECT_EQ(log.contest.Call, q("OH2XYZ"));
    EXPECT_EQ(log.station.Operaattori, q("Matti"));
}

TEST(EdiReader, KeepsTheQsoCountThatTheFileAnnounces) {
    QStringList lines = ediFile({q("010603;0905;OH1AA;1;59;;59;;;KP10AB;5;;;;"),
                                 q("010603;0906;OH2BB;1;59;;59;;;KP10AB;5;;;;")});
    EXPECT_EQ(readEdi(lines).announcedQsos, 2);
    // The replaced line must read exactly as ediFile writes it for two QSO lines, or indexOf gives
    // -1.
    lines[lines.indexOf(q("[QSORecords;2]"))] = q("[QSORecords;5]");
    // Apart from the character 0x1A in front, this is a QSO line with a valid date, time and call;
    // it must not become a row.
    lines.insert(lines.size() - 1, QString(QChar(0x1A)) + q("010603;0907;OH3CC;1;59;;59;;;;5;;;;"));
    const ImportedLog cut = readEdi(lines);
    EXPECT_EQ(cut.announcedQsos, 5);
    // A count that disagrees with the rows is no error here: both numbers are returned, 5
    // announced and 2 read, and the caller can compare them.
    EXPECT_EQ(cut.qsos.size(), 2u);
    // A records line without a number leaves the count unset, which is different from an announced
    // 0.
    EXPECT_EQ(readEdi({q("[REG1TEST;1]"), q("[QSORecords]")}).announcedQsos, std::nullopt);
}

TEST(EdiReader, AContestDateThatDoesNotConvertStopsBeforeAnyRow) {
    QStringList lines = ediFile({q("010603;0900;OH1AA;1;59;;59;;;KP10AB;5;;;;")});
    lines[2] = q("TDate=20010231;20010231");
    try {
        readEdi(lines);
        ADD_FAILURE() << "read 31 February";
    } catch (const io::ImportError& e) {
        EXPECT_EQ(e.line(), 3);
        // "TDate=" holds two dates, and the message quotes only the first, the one that the
        // contest date is taken from.
        EXPECT_EQ(e.message(), q("Rivin 3 päivämäärä '20010231' ei ole kelvollinen"));
        EXPECT_EQ(e.partial().contest.Kisanimi, q("Testi"));
        EXPECT_EQ(e.partial().contest.Pvm, std::nullopt);
        EXPECT_TRUE(e.partial().qsos.empty());
    }
}

}  // namespace
