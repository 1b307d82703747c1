// The EDI check on small logs: a clean one gives nothing, and each fault one finding.
#include <gtest/gtest.h>

#include <functional>

#include "check_support.h"
#include "io/edi_check.h"
#include "io/edi_check_parts.h"

namespace {

using check_test::cleanLog;
using check_test::q;
using check_test::setField;
using check_test::setHeader;
using check_test::setLine;
using io::Severity;

// The places of the QSO fields.
enum : int {
    // Places counted from 0 between the semicolons, as setField() takes them, so the order here
    // must stay that of the QSO line. In "010603;0905;OH1AA;1;59;001;57;012;;KP10AB;162;;N;;" the
    // call is field 2, the locator 9, the points 10 and the new-square mark 12.
    Date,
    Time,
    Call,
    Mode,
    SentRst,
    SentNr,
    RcvdRst,
    RcvdNr,
    Exch,
    Loc,
    Points,
    NewEx,
    NewSq,
    NewDx,
    // Field 14, the fifteenth and last. When it is empty the line ends with a semicolon, which is
    // why one more semicolon makes a sixteenth field.
    Dupe
};

TEST(EdiCheck, ACleanLogGivesNoFinding) {
    // Goes through the findings instead of expecting an empty list, so a failure tells the text of
    // each one. The other tests start from this same log and rely on its being without findings.
    for (const io::Finding& finding : io::checkEdi(cleanLog())) {
        ADD_FAILURE() << io::findingText(finding).toStdString();
    }
}

TEST(EdiCheck, ALogWithoutSerialNumbersChecksClean) {
    QStringList lines = cleanLog();
    // A contest that sends no serial numbers, and this program, which never writes them.
    for (int line = 40; line <= 46; ++line) {
        // Both numbers go from all seven lines. Taking the received number from one line alone is
        // a fault in the table below, so a missing number counts only when other lines have
        // theirs.
        setField(lines, line, SentNr, "");
        setField(lines, line, RcvdNr, "");
    }
    EXPECT_TRUE(io::checkEdi(lines).empty());
}

TEST(EdiCheck, WhatRobotsTakeInDoesNotCount) {
    // Each entry edits its own copy of the clean log in place. The last one claims 6 QSOs where
    // the log has 7 lines, one of them a duplicate: 7 - 1 = 6 has to pass as well as the 7 of the
    // clean log.
    const std::vector<std::function<void(QStringList&)>> tolerated = {
        // A sixteenth, empty field: a ";" at the end of the line.
        [](QStringList& l) { l[39] += ";"; },
        // CR LF line ends left on the lines, a Ctrl-Z after the last one.
        [](QStringList& l) {
            // The last line ends up with both, the CR first and the Ctrl-Z after it, as when a DOS
            // file is split at LF only.
            for (QString& line : l) line += "\r";
            l.last() += QChar(0x1A);
        },
        // Lower-case letters in a call and a locator, a closing line of another program.
        [](QStringList& l) {
            setField(l, 41, Call, "oh3bb/p");
            setField(l, 41, Loc, "kp21cd");
            // Comes after this program's own closing line, so the log has two lines after its QSO
            // lines.
            l.append("[END; Muu ohjelma]");
        },
        // The claimed QSOs without the duplicates, as most programs count them.
        [](QStringList& l) { setHeader(l, "CQSOs", "6;1"); },
    };
    for (size_t i = 0; i < tolerated.size(); ++i) {
        // A fresh log for each case, so that one tolerated oddity cannot hide or cause a finding
        // in the next.
        QStringList lines = cleanLog();
        tolerated[i](lines);
        for (const io::Finding& finding : io::checkEdi(lines)) {
            ADD_FAILURE() << "case " << i << ": " << io::findingText(finding).toStdString();
        }
    }
}

// One row of the table: how to spoil the clean log, and the single finding that must come of it.
// An edit that also upsets a sum or a count in the header has to correct the header too, or a
// second finding appears and the test fails.
struct Fault {
    // Also becomes the test's name, where everything but letters and digits turns into an
    // underscore. Two rows must still differ after that, as GoogleTest does not accept the same
    // name twice.
    const char* what;
    std::function<void(QStringList&)> make;
    Severity severity;
    int line;
    // The header's key, or for a QSO line the Finnish name of the field, as the finding gives it.
    const char* field;
    const char* message;  // the whole message
    int qso = -1;
};

// GoogleTest finds this by the type's namespace and prints the description for a failed row;
// without it the row would be shown as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

// Rows follow the file from its first line to the QSO lines, then the claimed sums. Line numbers
// are those of cleanLog(), so a line added there moves the expected numbers of the rows below it.
const Fault kFaults[] = {
    {"another version of the format", [](QStringList& l) { setLine(l, 1, "[REG1TEST;2]"); },
     Severity::Virhe, 1, "[REG1TEST;1]",
     "Ensimmäinen rivi on '[REG1TEST;2]', sen pitää olla [REG1TEST;1]"},
    {"an empty first line", [](QStringList& l) { l.prepend(""); }, Severity::Virhe, 1,
     "[REG1TEST;1]", "Ensimmäinen rivi on tyhjä, sen pitää olla [REG1TEST;1]"},
    {"no contest name", [](QStringList& l) { l.removeAt(1); }, Severity::Virhe, 0, "TName",
     "Otsikosta puuttuu TName= (kilpailun nimi)"},
    {"no section", [](QStringList& l) { setHeader(l, "PSect", " "); }, Severity::Virhe, 9, "PSect",
     "Otsikon PSect= on tyhjä (osanottoluokka)"},
    {"claimed squares of separators only", [](QStringList& l) { setHeader(l, "CWWLs", ";;"); },
     Severity::Virhe, 30, "CWWLs", "Otsikon CWWLs= on tyhjä (ruutujen määrä)"},
    {"a contest date of seven digits",
     [](QStringList& l) { setHeader(l, "TDate", "2001063;20010604"); }, Severity::Virhe, 3, "TDate",
     "TDate '2001063;20010604' ei ole muotoa VVVVKKPP;VVVVKKPP"},
    {"a contest end that is no date",
     [](QStringList& l) { setHeader(l, "TDate", "20010603;20010631"); }, Severity::Virhe, 3,
     "TDate", "TDate:n päivä '20010631' ei ole kelvollinen päivämäärä"},
    {"a contest that ends before it starts",
     [](QStringList& l) { setHeader(l, "TDate", "20010604;20010603"); }, Severity::Virhe, 3,
     "TDate", "TDate:n loppupäivä 20010603 on ennen alkupäivää 20010604"},
    {"an own call of no call's form", [](QStringList& l) { setHeader(l, "PCall", "OH2"); },
     Severity::Virhe, 4, "PCall", "Otsikon PCall 'OH2' ei ole kelvollisen kutsun muotoinen"},
    {"an own square for a locator", [](QStringList& l) { setHeader(l, "PWWLo", "KP20"); },
     Severity::Virhe, 5, "PWWLo",
     "Otsikon PWWLo 'KP20' ei ole kelvollinen kuusimerkkinen lokaattori"},
    {"a band that no robot knows", [](QStringList& l) { setHeader(l, "PBand", "2 m"); },
     Severity::Virhe, 10, "PBand",
     "Otsikon PBand '2 m' ei ole robottien tuntema bändi (esimerkiksi '144 MHz', '432 MHz' tai "
     "'1,3 GHz')"},
    {"a band written with a point", [](QStringList& l) { setHeader(l, "PBand", "144.0 MHz"); },
     Severity::Varoitus, 10, "PBand",
     "Otsikon PBand '144.0 MHz' ei ole robottien tuntema merkintä; bändin merkintä on '144 MHz'"},
    {"a responsible operator's call twice", [](QStringList& l) { l.insert(13, "RCall=OH2XYZ"); },
     Severity::Varoitus, 14, "RCall",
     "Otsikon avain RCall= on jo rivillä 13; robotti voi lukea kummankin arvon"},
    {"a record count that is not the lines'",
     [](QStringList& l) { setLine(l, 39, "[QSORecords;8]"); }, Severity::Virhe, 39, "QSORecords",
     "[QSORecords;8] ilmoittaa 8 QSO-riviä, mutta niitä on 7"},
    {"a record line without its count", [](QStringList& l) { setLine(l, 39, "[QSORecords]"); },
     Severity::Virhe, 39, "QSORecords", "Rivi '[QSORecords]' ei ole muotoa [QSORecords;N]"},
    {"a QSO line of 14 fields",
     [](QStringList& l) { setLine(l, 43, "010603;1130;OH6EE;1;59;004;59;007;;KP21AA;105;;;"); },
     Severity::Virhe, 43, "kentät", "QSO-rivillä on 14 kenttää, pitää olla 15", 3},
    {"a sixteenth field with a value", [](QStringList& l) { l[42] += ";X"; }, Severity::Virhe, 43,
     "kentät", "QSO-rivillä on 16 kenttää, pitää olla 15", 3},
    {"a 31st of June", [](QStringList& l) { setField(l, 43, Date, "010631"); }, Severity::Virhe, 43,
     "päivämäärä", "QSO-rivin päivämäärä '010631' ei ole kelvollinen päivämäärä VVKKPP", 3},
    {"a QSO after the contest", [](QStringList& l) { setField(l, 46, Date, "010605"); },
     Severity::Varoitus, 46, "päivämäärä",
     "QSO:n päivämäärä 010605 ei ole kilpailun ajalla 20010603–20010604 (TDate), joten robotti "
     "ei laske sitä",
     6},
    {"a minute past the hour's end", [](QStringList& l) { setField(l, 43, Time, "1160"); },
     Severity::Virhe, 43, "aika", "QSO-rivin aika '1160' ei ole kelvollinen kellonaika TTMM", 3},
    {"a call without its prefix", [](QStringList& l) { setField(l, 42, Call, "5CC"); },
     Severity::Virhe, 42, "kutsu", "QSO-rivin kutsu '5CC' ei ole kelvollisen kutsun muotoinen", 2},
    {"a line without a call", [](QStringList& l) { setField(l, 43, Call, ""); }, Severity::Virhe,
     43, "kutsu", "QSO-riviltä puuttuu kutsu", 3},
    {"a mode as letters", [](QStringList& l) { setField(l, 43, Mode, "SSB"); }, Severity::Virhe, 43,
     "lähetystapa", "QSO-rivin lähetystapa 'SSB' ei ole lähetystavan koodi 0–9", 3},
    {"a report of one digit", [](QStringList& l) { setField(l, 43, SentRst, "5"); },
     Severity::Virhe, 43, "lähetetty raportti",
     "QSO-rivin lähetetty raportti '5' ei ole 2–3-numeroinen raportti (RS tai RST)", 3},
    {"a report of strength 0", [](QStringList& l) { setField(l, 43, RcvdRst, "50"); },
     Severity::Virhe, 43, "vastaanotettu raportti",
     "QSO-rivin vastaanotettu raportti '50' ei ole 2–3-numeroinen raportti (RS tai RST)", 3},
    {"a line without the received report", [](QStringList& l) { setField(l, 43, RcvdRst, ""); },
     Severity::Varoitus, 43, "vastaanotettu raportti", "QSO-riviltä puuttuu vastaanotettu raportti",
     3},
    {"a serial number of two digits", [](QStringList& l) { setField(l, 43, SentNr, "04"); },
     Severity::Virhe, 43, "lähetetty numero",
     "QSO-rivin lähetetty numero '04' ei ole 3–4-numeroinen QSO-numero", 3},
    {"a line without the received serial", [](QStringList& l) { setField(l, 43, RcvdNr, ""); },
     Severity::Varoitus, 43, "vastaanotettu numero",
     "QSO-riviltä puuttuu vastaanotettu numero, vaikka muilla riveillä numerot ovat", 3},
    {"a locator of five characters", [](QStringList& l) { setField(l, 43, Loc, "KP2LE"); },
     Severity::Virhe, 43, "lokaattori", "QSO-rivin lokaattori 'KP2LE' ei ole kelvollinen", 3},
    {"a square for a locator", [](QStringList& l) { setField(l, 43, Loc, "KP21"); },
     Severity::Virhe, 43, "lokaattori", "QSO-rivin lokaattori 'KP21' ei ole kelvollinen", 3},
    {"a QSO without a locator and without points",
     [](QStringList& l) {
         setField(l, 43, Loc, "");
         setField(l, 43, Points, "0");
         setHeader(l, "CQSOP", "448");
         setHeader(l, "CToSc", "2948");
     },
     Severity::Varoitus, 43, "lokaattori",
     "QSO-riviltä puuttuu lokaattori, joten robotti ei laske QSO:ta", 3},
    {"points a kilometre more than the distance",
     [](QStringList& l) {
         // One point more on the line and in both sums, 554 and 554 + 2500 = 3054. The header
         // agrees with the lines, and only the distance can show the fault.
         setField(l, 40, Points, "163");
         setHeader(l, "CQSOP", "554");
         setHeader(l, "CToSc", "3054");
     },
     Severity::Varoitus, 40, "pisteet",
     "QSO-rivin pisteet ovat 163, mutta 162 km:n etäisyydestä KP20LE–KP10AB lasketaan 162", 0},
    {"the distance of a station nearer than 10 km",
     [](QStringList& l) {
         // A distance under 10 km still counts as 10 points, so the clean line has 10. With 5 the
         // sums become 553 - 10 + 5 = 548 and 548 + 2500 = 3048.
         setField(l, 46, Points, "5");
         setHeader(l, "CQSOP", "548");
         setHeader(l, "CToSc", "3048");
     },
     Severity::Varoitus, 46, "pisteet",
     "QSO-rivin pisteet ovat 5, mutta 5 km:n etäisyydestä KP20LE–KP20LF lasketaan 10", 6},
    {"points for a duplicate",
     [](QStringList& l) {
         setField(l, 45, Points, "162");
         setHeader(l, "CQSOP", "715");
         setHeader(l, "CToSc", "3215");
     },
     Severity::Varoitus, 45, "pisteet",
     "QSO-rivin pisteet ovat 162, mutta tupla-QSO:sta lasketaan 0", 5},
    {"points that are no number", [](QStringList& l) { setField(l, 43, Points, "105 km"); },
     Severity::Virhe, 43, "pisteet",
     "QSO-rivin pisteet '105 km' eivät ole 1–6-numeroinen kokonaisluku", 3},
    {"a new square without its mark", [](QStringList& l) { setField(l, 42, NewSq, ""); },
     Severity::Varoitus, 42, "uusi ruutu",
     "Ruutu KP30 on lokissa ensimmäistä kertaa, mutta riviltä puuttuu uuden ruudun merkintä N", 2},
    {"a worked square marked new", [](QStringList& l) { setField(l, 43, NewSq, "N"); },
     Severity::Varoitus, 43, "uusi ruutu",
     "Rivi on merkitty uudeksi ruuduksi (N), mutta ruutu KP21 on jo rivillä 41", 3},
    {"a new-square mark of another letter", [](QStringList& l) { setField(l, 43, NewSq, "U"); },
     Severity::Virhe, 43, "uusi ruutu", "QSO-rivin uusi ruutu 'U' ei ole N eikä tyhjä", 3},
    {"a duplicate without its mark", [](QStringList& l) { setField(l, 45, Dupe, ""); },
     Severity::Varoitus, 45, "tupla",
     "OH1AA on jo rivillä 40, mutta riviltä puuttuu tuplamerkintä D", 5},
    {"a first QSO marked a duplicate", [](QStringList& l) { setField(l, 43, Dupe, "D"); },
     Severity::Varoitus, 43, "tupla",
     "Rivi on merkitty tuplaksi (D), mutta OH6EE ei ole aiemmilla riveillä", 3},
    {"a log that marks no square",
     [](QStringList& l) {
         // No square is marked at all, which must give one finding on the first QSO line and not
         // five, one for each of KP10, KP21, KP30, KO29 and KP20.
         for (int line = 40; line <= 46; ++line) setField(l, line, NewSq, "");
     },
     Severity::Varoitus, 40, "uusi ruutu",
     "Yhdelläkään QSO-rivillä ei ole uuden ruudun merkintää N, vaikka ruutuja on 5; ensimmäinen "
     "uusi ruutu on tällä rivillä",
     0},
    {"claimed QSOs that are not the lines'", [](QStringList& l) { setHeader(l, "CQSOs", "8;1"); },
     Severity::Varoitus, 28, "CQSOs",
     "CQSOs ilmoittaa 8 QSO:ta, mutta QSO-rivejä on 7, niistä tuplia 1"},
    {"claimed QSO points that the lines do not add up to",
     [](QStringList& l) {
         // The total follows the wrong claim, 600 + 2500 = 3100. CToSc is compared with the
         // header's other claims and not with the lines, so left at 3053 it would be a second
         // finding.
         setHeader(l, "CQSOP", "600");
         setHeader(l, "CToSc", "3100");
     },
     Severity::Varoitus, 29, "CQSOP",
     "CQSOP ilmoittaa 600 pistettä, mutta QSO-rivien pisteet ovat yhteensä 553"},
    {"claimed QSO points as a decimal", [](QStringList& l) { setHeader(l, "CQSOP", "553,0"); },
     Severity::Virhe, 29, "CQSOP", "Otsikon CQSOP '553,0' ei ole muotoa kokonaisluku"},
    {"claimed squares that the lines do not have",
     [](QStringList& l) {
         // The wrong count is carried through: 6 × 500 = 3000 and 553 + 3000 = 3553. Only the
         // comparison with the squares on the lines is left to fail.
         setHeader(l, "CWWLs", "6;500;1");
         setHeader(l, "CWWLB", "3000");
         setHeader(l, "CToSc", "3553");
     },
     Severity::Varoitus, 30, "CWWLs",
     "CWWLs ilmoittaa 6 ruutua, mutta QSO-riveillä on 5 eri ruutua"},
    {"square points that are not the squares times the bonus",
     [](QStringList& l) {
         // The count of 5 and the bonus of 500 stay right and only their product is wrong. The
         // total takes the wrong product in, 553 + 2000 = 2553.
         setHeader(l, "CWWLB", "2000");
         setHeader(l, "CToSc", "2553");
     },
     Severity::Varoitus, 31, "CWWLB", "CWWLB ilmoittaa 2000, mutta 5 ruutua × 500 on 2500"},
    {"claimed exchanges with points that the lines do not have",
     [](QStringList& l) {
         // One exchange at 100 points is claimed, and the total has it: 553 + 2500 + 100 = 3153.
         // The exchange field is empty on all QSO lines, so the lines have 0.
         setHeader(l, "CExcs", "1;100;1");
         setHeader(l, "CExcB", "100");
         setHeader(l, "CToSc", "3153");
     },
     Severity::Varoitus, 32, "CExcs",
     "CExcs ilmoittaa 1 tunnusta, mutta QSO-riveillä on 0 eri tunnusta"},
    {"a total that is not its parts", [](QStringList& l) { setHeader(l, "CToSc", "3000"); },
     Severity::Varoitus, 36, "CToSc",
     "CToSc ilmoittaa 3000, mutta (CQSOP + CWWLB + CExcB + CDXCB) × CQSOs:n bändikerroin 1 on "
     "3053"},
    {"a log without its records line",
     [](QStringList& l) {
         while (l.size() > 38) l.removeLast();
         setHeader(l, "CQSOs", "0;1");
         setHeader(l, "CQSOP", "0");
         setHeader(l, "CWWLs", "0;500;1");
         setHeader(l, "CWWLB", "0");
         setHeader(l, "CToSc", "0");
     },
     Severity::Virhe, 0, "QSORecords",
     "Tiedostosta puuttuu rivi [QSORecords;N], joten siinä ei ole QSO-rivejä"},
};

// Holds no state of its own; it only gives the test one row of the table at a time.
class OneFault : public testing::TestWithParam<Fault> {};

TEST_P(OneFault, GivesItsOneFinding) {
    const Fault& fault = GetParam();
    QStringList lines = cleanLog();
    fault.make(lines);
    const std::vector<io::Finding> findings = io::checkEdi(lines);
    // Stops here on any other count, since front() needs a finding. The lambda runs only on
    // failure and lists what was found, which shows the side effect that a new row forgot to
    // correct.
    ASSERT_EQ(findings.size(), 1u) << [&] {
        std::string all;
        for (const io::Finding& f : findings) all += io::findingText(f).toStdString() + "\n";
        return all;
    }();
    const io::Finding& finding = findings.front();
    EXPECT_EQ(finding.severity, fault.severity);
    EXPECT_EQ(finding.line, fault.line);
    EXPECT_EQ(finding.field, q(fault.field));
    // The whole text is compared, numbers and all, so a reworded message in the check has to be
    // changed in the table too.
    EXPECT_EQ(finding.message, q(fault.message));
    EXPECT_EQ(finding.qso, fault.qso);
}

INSTANTIATE_TEST_SUITE_P(EdiCheck, OneFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             // Builds a name of the characters GoogleTest allows: "a band that no
                             // robot knows" becomes a_band_that_no_robot_knows, and a single row
                             // can be run by it.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 // The cast matters for bytes above 127, which may be negative as
                                 // char and are then outside what isalnum accepts.
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(EdiCheck, FindingsComeInLineOrderThoseOfTheWholeFileFirst) {
    QStringList lines = cleanLog();
    // There is no hour 25. Once TName= is gone this line is number 43, and the one without a
    // locator is number 40.
    setField(lines, 44, Time, "2500");
    setField(lines, 41, Loc, "");
    lines.removeAt(1);  // TName: every later line one up
    const std::vector<io::Finding> findings = io::checkEdi(lines);
    ASSERT_GE(findings.size(), 3u);
    EXPECT_EQ(findings[0].line, 0);
    for (size_t i = 1; i < findings.size(); ++i) {
        // Equal numbers are allowed, as one line can have several findings.
        EXPECT_LE(findings[i - 1].line, findings[i].line);
    }
}

TEST(EdiCheck, AFindingIsALineOfTextAndAnyVirheRefusesTheLog) {
    QStringList lines = cleanLog();
    setField(lines, 43, Loc, "KP2LE");
    // Not const, because the same finding is changed by hand further down.
    std::vector<io::Finding> findings = io::checkEdi(lines);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(io::findingText(findings[0]),
              q("rivi 43: virhe: QSO-rivin lokaattori 'KP2LE' ei ole kelvollinen"));
    EXPECT_TRUE(io::refusedByRobot(findings));

    // Changing only these two members shows that the text's beginning comes from them: "rivi 43:
    // virhe:" turns into "tiedosto: varoitus:" while the message stays as it was.
    findings[0].severity = Severity::Varoitus;
    findings[0].line = 0;
    EXPECT_EQ(io::findingText(findings[0]),
              q("tiedosto: varoitus: QSO-rivin lokaattori 'KP2LE' ei ole kelvollinen"));
    // A warning alone does not refuse the log, and neither does an empty list.
    EXPECT_FALSE(io::refusedByRobot(findings));
    EXPECT_FALSE(io::refusedByRobot({}));
}

TEST(EdiCheck, AnEmptyFileIsOneFinding) {
    const std::vector<io::Finding> findings = io::checkEdi({});
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(io::findingText(findings[0]), q("tiedosto: virhe: Tiedosto on tyhjä"));
}

TEST(EdiCheck, CallSignsOfEveryCommonForm) {
    // Calls the check's own part directly, with no log around it. The forms include prefixes that
    // begin with a digit (9A1A, 3DA0RS), several digits in a row (OH100X), a part before the call,
    // after it or on both sides, and lower-case letters.
    for (const char* call :
         {"OH2AAA", "9A1A", "E71W", "2E0ABC", "3DA0RS", "T77C", "A61AA", "OH2AAA/P", "OH/DL1ABC",
          "DL/OH2AAA/P", "OH6ABC/MOBILE", "ha3go/p", "OH100X", "R1ANF"}) {
        EXPECT_TRUE(io::edi_check::isCallSign(q(call))) << call;
    }
    // Each breaks the form in its own way: nothing after the digit (OH2), an empty part beside a
    // slash (OH2AA/, /OH2AA), too many parts, a hyphen, or too many letters. KP20 is a square and
    // must not pass for a call. MOBILE passes after the slash above, but the longer PORTABLE does
    // not.
    for (const char* call : {"", "OH", "OH2", "2AA", "1234A", "OH2AA/", "/OH2AA", "OH2AA/P/M/X",
                             "OH2AA-P", "OH2AAAAAAAAAAAA", "KP20", "OH2AA/PORTABLE"}) {
        EXPECT_FALSE(io::edi_check::isCallSign(q(call))) << call;
    }
}

}  // namespace
