// The contest logs of a 2016 VHF/UHF contest as their programs wrote them, checked: every file
// without a crash, the findings of all of them in a file of the build folder, and three files
// whose every finding was checked by hand against the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "check_support.h"
#include "io/edi_check.h"
#include "io/import_values.h"
#include "io/text_codec.h"
#include "testdata.h"

namespace {

using check_test::q;

// The result keeps the file's order, so the line that a finding calls n is element n - 1 of this
// list.
QStringList fileLines(const QDir& dir, const QString& name) {
    return io::decodeLines(io::readFile(dir.filePath(name)));
}

// Both tests work on the text of a finding: one records it in the report, the other compares it
// with the hand-checked wording. The order of the findings is kept.
QStringList texts(const std::vector<io::Finding>& findings) {
    QStringList result;
    for (const io::Finding& finding : findings) result << io::findingText(finding);
    return result;
}

// The logs have no expected findings here, so the test holds each file to rules that must fit any
// log, and writes the findings out for reading.
TEST(RealEdiLogs, EveryFileIsCheckedAndItsFindingsRecorded) {
    const QDir dir = testdata::folder("edi");
    // Without the log folder the test ends before the report is opened, so a report from an
    // earlier run stays as it was.
    if (!testdata::present(dir)) return;
    // Sorting by name keeps the report in the same order from run to run, so two reports can be
    // compared.
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    // A folder that is there but empty must fail, since the loop below would otherwise run zero
    // times and check nothing.
    ASSERT_FALSE(names.isEmpty()) << dir.path().toStdString();
    QFile report(QStringLiteral(REAL_LOG_FINDINGS));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&report);
    out << "EDI-tarkistuksen huomautukset " << dir.path() << " -kansion lokeista\n";

    int refused = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QStringList lines = fileLines(dir, name);
        const std::vector<io::Finding> findings = io::checkEdi(lines);
        int previous = 0;
        for (const io::Finding& finding : findings) {
            EXPECT_GE(finding.line, previous);
            // Lines are counted from 1, so a finding on the last line has the number lines.size()
            // and anything above it points outside the file.
            EXPECT_LE(finding.line, lines.size());
            EXPECT_FALSE(finding.field.isEmpty());
            previous = finding.line;
        }
        // This is the io::detail function, not the local one of the same name. The rule goes one
        // way only: a log that doesn't begin with exactly this mark must be refused, while a log
        // that has it may still be refused for something else. The empty test comes first because
        // first() needs an element.
        const QStringList ends = io::detail::fileLines(lines);
        if (ends.isEmpty() || ends.first() != q("[REG1TEST;1]")) {
            EXPECT_TRUE(io::refusedByRobot(findings));
        }
        refused += io::refusedByRobot(findings) ? 1 : 0;

        out << "\n== " << name << ": " << findings.size() << " huomautusta\n";
        for (const QString& text : texts(findings)) out << text << '\n';
    }
    // The stream buffers its text, so it is flushed before the size of the report is asked below.
    out.flush();
    // At least one log must be refused and at least one must pass. A check that refused
    // everything, or nothing, would keep the rules in the loop but fail here.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, names.size());
    EXPECT_GT(report.size(), 0);
}

// One log and the full list of its findings, in the order and the wording that the check gives
// them.
struct HandChecked {
    const char* file;
    std::vector<const char*> findings;
};

// Each finding of these files was checked against the file by hand, the distances worked out
// apart from the program. LZ1DJ counts a kilometre more than the distance on eight lines, and
// 9 for a station 8 km away where the program gives 10; LZ2VR announces 13 QSOs in a file of 9
// and claims the points of 12; YO4FZX has a mail header above the format's mark and 0 points on
// every line.
const HandChecked kHandChecked[] = {
    {"LZ1DJ_144.edi",
     {"rivi 41: varoitus: QSO-rivin pisteet ovat 73, mutta 72 km:n etäisyydestä KN22TK–KN21QT "
      "lasketaan 72",
      "rivi 41: varoitus: Yhdelläkään QSO-rivillä ei ole uuden ruudun merkintää N, vaikka "
      "ruutuja on 6; ensimmäinen uusi ruutu on tällä rivillä",
      "rivi 46: varoitus: QSO-rivin pisteet ovat 87, mutta 86 km:n etäisyydestä KN22TK–KN22IB "
      "lasketaan 86",
      "rivi 48: varoitus: QSO-rivin pisteet ovat 9, mutta 8 km:n etäisyydestä KN22TK–KN22UL "
      "lasketaan 10",
      "rivi 49: varoitus: QSO-rivin pisteet ovat 93, mutta 92 km:n etäisyydestä KN22TK–KN22HB "
      "lasketaan 92",
      "rivi 50: varoitus: QSO-rivin pisteet ovat 71, mutta 70 km:n etäisyydestä KN22TK–KN21PU "
      "lasketaan 70",
      "rivi 53: varoitus: QSO-rivin pisteet ovat 172, mutta 171 km:n etäisyydestä KN22TK–KN33RE "
      "lasketaan 171",
      "rivi 55: varoitus: QSO-rivin pisteet ovat 56, mutta 55 km:n etäisyydestä KN22TK–KN32DM "
      "lasketaan 55",
      "rivi 56: varoitus: QSO-rivin pisteet ovat 71, mutta 70 km:n etäisyydestä KN22TK–KN21PU "
      "lasketaan 70"}},
    {"LZ2VR_144.edi",
     {"rivi 28: varoitus: CQSOs ilmoittaa 12 QSO:ta, mutta QSO-rivejä on 9, niistä tuplia 0",
      "rivi 29: varoitus: CQSOP ilmoittaa 1156 pistettä, mutta QSO-rivien pisteet ovat "
      "yhteensä 977",
      "rivi 40: virhe: [QSORecords;13] ilmoittaa 13 QSO-riviä, mutta niitä on 9",
      "rivi 41: varoitus: Yhdelläkään QSO-rivillä ei ole uuden ruudun merkintää N, vaikka "
      "ruutuja on 4; ensimmäinen uusi ruutu on tällä rivillä",
      "rivi 45: varoitus: QSO-rivin pisteet ovat 309, mutta 308 km:n etäisyydestä KN14GA–KN22UL "
      "lasketaan 308",
      "rivi 46: varoitus: QSO-rivin pisteet ovat 12, mutta 27 km:n etäisyydestä KN14GA–KN13KX "
      "lasketaan 27",
      "rivi 49: varoitus: QSO-rivin pisteet ovat 16, mutta 15 km:n etäisyydestä KN14GA–KN14HD "
      "lasketaan 15"}},
    {"yo4fzx_20160508_205412.edi",
     {"rivi 1: virhe: Ensimmäinen rivi on '# EMAIL : <yo4fzx@gmail.com>', sen pitää olla "
      "[REG1TEST;1]",
      "rivi 32: varoitus: CQSOP ilmoittaa 2069 pistettä, mutta QSO-rivien pisteet ovat "
      "yhteensä 0",
      "rivi 43: varoitus: QSO-rivin pisteet ovat 0, mutta 584 km:n etäisyydestä KN45CC–KN06LN "
      "lasketaan 584",
      "rivi 44: varoitus: QSO-rivin pisteet ovat 0, mutta 137 km:n etäisyydestä KN45CC–KN34PB "
      "lasketaan 137",
      "rivi 45: varoitus: QSO-rivin pisteet ovat 0, mutta 185 km:n etäisyydestä KN45CC–KN34AL "
      "lasketaan 185",
      "rivi 46: varoitus: QSO-rivin pisteet ovat 0, mutta 422 km:n etäisyydestä KN45CC–KN13OT "
      "lasketaan 422",
      "rivi 47: varoitus: QSO-rivin pisteet ovat 0, mutta 280 km:n etäisyydestä KN45CC–KN23QO "
      "lasketaan 280",
      "rivi 48: varoitus: QSO-rivin pisteet ovat 0, mutta 266 km:n etäisyydestä KN45CC–KN24ND "
      "lasketaan 266",
      "rivi 49: varoitus: QSO-rivin pisteet ovat 0, mutta 192 km:n etäisyydestä KN45CC–KN36BA "
      "lasketaan 192"}},
};

// A change in the wording, the rounding of distances or the order of findings shows here, and the
// table above must then be checked against the logs again.
TEST(RealEdiLogs, ThreeFilesGiveTheFindingsCheckedByHand) {
    const QDir dir = testdata::folder("edi");
    if (!testdata::present(dir)) return;
    for (const HandChecked& file : kHandChecked) {
        SCOPED_TRACE(file.file);
        QStringList expected;
        for (const char* text : file.findings) expected << q(text);
        // The whole lists are compared, so a finding too many fails just as a missing one does.
        EXPECT_EQ(texts(io::checkEdi(fileLines(dir, q(file.file)))), expected);
    }
}

}  // namespace
