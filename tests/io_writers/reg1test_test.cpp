#include <gtest/gtest.h>

#include "fixtures.h"
#include "io/reg1test_writer.h"

namespace {

// The value after a header key, or nothing when the key is missing or written twice.
std::optional<QString> headerValue(const QStringList& lines, const QString& key) {
    std::optional<QString> value;
    for (const QString& line : lines) {
        if (!line.startsWith(key)) continue;
        if (value) return std::nullopt;
        value = line.mid(key.size());
    }
    return value;
}

TEST(Reg1test, ContestTypeChoosesBandMultiplierAndExchange) {
    const struct {
        const char* type;
        const char* pBand;
        const char* cwwls;
        const char* pExch;
        const char* cExcs;
        const char* cExcB;
    } cases[] = {
        {"VHF-testi", "144 MHz", "3;500;1", "", "0;0;1", ""},
        {"50 MHz testi", "50 MHz", "3;500;1", "", "0;0;1", ""},
        {"1,3 GHz-testi", "1,3 GHz", "3;100;1", "", "0;0;1", ""},
        {"UHF-torstaitesti", "432 MHz", "3;300;1", "County", "12;100;1", "1200"},
        {"Gigatesti (2GHz-)", "432 MHz", "3;100;1", "", "0;0;1", ""},
        {"Gigatesti 10 GHz", "432 MHz", "3;100;1", "", "0;0;1", ""},
        {"Mikroaaltotesti", "432 MHz", "3;100;1", "", "0;0;1", ""},
        {"UHF-testi", "432 MHz", "3;300;1", "", "0;0;1", ""},
        {"Vakioloki", "432 MHz", "3;300;1", "", "0;0;1", ""},
        {"Kerhotesti", "432 MHz", "3;300;1", "", "0;0;1", ""},
    };
    for (const auto& c : cases) {
        io::SavedLog log = fixtures::vhf();
        log.contest.Tyyppi = QString::fromUtf8(c.type);
        log.contest.Ruutuja = 3;
        log.contest.Kuntia = 12;
        log.contest.Kuntapoints = 1200;
        const QStringList lines = io::reg1testLines(log);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(headerValue(lines, "PBand="), c.pBand);
        EXPECT_EQ(headerValue(lines, "CWWLs="), c.cwwls);
        EXPECT_EQ(headerValue(lines, "PExch="), c.pExch);
        EXPECT_EQ(headerValue(lines, "CExcs="), c.cExcs);
        EXPECT_EQ(headerValue(lines, "CExcB="), c.cExcB);
    }
}

// A distance with decimals (from an imported log) gives points with decimals; a robot reads no
// decimal comma, and adds up the lines to check the claimed points.
TEST(Reg1test, PointsAndClaimedTotalsAreWholeNumbersThatAddUp) {
    io::SavedLog log = fixtures::vhf();
    const struct {
        double pist;
        const char* written;
    } points[] = {{131.6, "132"}, {12.5, "12"}, {14.5, "14"}, {0, "0"}, {264.4, "264"}};
    log.qsos.resize(std::size(points), log.qsos.front());
    for (size_t i = 0; i < std::size(points); ++i) log.qsos[i].Pist = points[i].pist;
    // The stored totals of the unrounded points, 423 and 1923, are not what the lines add up to.
    log.contest.Points = 423;
    log.contest.Ruutupoints = 1500;
    log.contest.Kuntapoints = 0;
    log.contest.Totalpoints = 1923;

    const QStringList lines = io::reg1testLines(log);
    const auto first = lines.indexOf(QStringLiteral("[QSORecords;5]")) + 1;
    for (size_t i = 0; i < std::size(points); ++i) {
        EXPECT_EQ(lines[first + qsizetype(i)].split(';').value(10), points[i].written)
            << points[i].pist;
    }
    EXPECT_EQ(headerValue(lines, "CQSOP="), "422");  // 132 + 12 + 14 + 0 + 264
    EXPECT_EQ(headerValue(lines, "CWWLB="), "1500");
    EXPECT_EQ(headerValue(lines, "CToSc="), "1922");
}

// A robot counts the QSOs of the dates between TDate's start and end only.
TEST(Reg1test, TheContestEndsOnTheDayOfItsLastQsoWhenThatIsLater) {
    io::SavedLog log = fixtures::vhf();  // 3 June 2001
    EXPECT_EQ(headerValue(io::reg1testLines(log), "TDate="), "20010603;20010603");
    log.qsos[3].Pvm = QDate(2001, 6, 4);  // after midnight
    log.qsos[1].Pvm = QDate(2001, 6, 2);  // a QSO before the contest leaves its start alone
    log.qsos[4].Pvm = QDate();
    EXPECT_EQ(headerValue(io::reg1testLines(log), "TDate="), "20010603;20010604");
    log.contest.Pvm = QDate();
    EXPECT_EQ(headerValue(io::reg1testLines(log), "TDate="), ";");
}

TEST(Reg1test, ProposedFileNameHasTheFinnishMonth) {
    const char* months[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu",
                            "toukokuu", "kesäkuu",  "heinäkuu",  "elokuu",
                            "syyskuu",  "lokakuu",  "marraskuu", "joulukuu"};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(io::proposedFileName("OH9QZX", "UHF-testi", QDate(2001, month, 28)),
                  QString::fromUtf8("OH9QZX_UHF-testi_%1_2001")
                      .arg(QString::fromUtf8(months[month - 1])));
    }
    EXPECT_EQ(io::proposedFileName("OH9QZX", "VHF-testi", QDate(2001, 6, 3)),
              QString::fromUtf8("OH9QZX_VHF-testi_kesäkuu_2001"));
    EXPECT_EQ(io::proposedFileName("OH9QZX", "1,3 GHz-testi", QDate(1999, 12, 31)),
              QString::fromUtf8("OH9QZX_1,3 GHz-testi_joulukuu_1999"));
    EXPECT_EQ(io::proposedFileName("", "Vakioloki", QDate()), "_Vakioloki__");
}

}  // namespace
