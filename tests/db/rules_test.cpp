/*
 * Tests the rules that the data module applies by itself as QSOs, contests and municipalities are
 * entered: numbering, defaults, duplicate marks, new squares, points, totals and the backup file.
 * Most tests enter rows through Logbook and let the field and table events do the work, then read
 * the marks from the view or the sums from the contest record. The pure rules, such as
 * utcTimeOfDay, qsoPoints and backupLine, are called directly. Storing or deleting a row sets off
 * further steps, which renew the marks of later rows, the contest's totals and the backup lines,
 * so many tests check rows other than the one they touched.
 */
#include <gtest/gtest.h>

#include "db/backup_line.h"
#include "db/emptying.h"
#include "db/scoring.h"
#include "db/utc.h"
#include "logbook.h"
#include "small_tmpfs.h"

namespace {

using Qso = Logbook;

TEST_F(Qso, NumbersFollowTheHighestRowOfTheContest) {
    newContest("VHF-testi");
    for (const char* call : {"OH1A", "OH2B", "OH3C", "OH4D", "OH5E"}) qso(call);
    EXPECT_EQ(column(data->Table2Kusonumero), (QStringList{"1", "2", "3", "4", "5"}));
    // Deleting row 3 leaves four rows, the highest numbered 5. The next number is 6, because
    // counting the rows would give 5 a second time.
    data->Table2.locate("Kusonumero", 3.0);
    data->Table2.deleteRecord();
    qso("OH6F");
    EXPECT_EQ(data->Table2Kusonumero->asInteger(), 6);
    newContest("UHF-testi");
    qso("OH7G");
    EXPECT_EQ(data->Table2Kusonumero->asInteger(), 1) << "numbers run per contest";
}

TEST_F(Qso, DefaultsWithoutRealTimeEntryComeFromThePreviousRow) {
    // This contest type sets no band of its own, so the band can be seen to come from the previous
    // row. A VHF contest would fill in 144 regardless.
    newContest("1,3 GHz-testi");
    data->Table2.append();
    EXPECT_TRUE(data->Table2Pvm->isNull()) << "the first row gets no date";
    EXPECT_TRUE(data->Table2Band->isNull());
    EXPECT_EQ(data->Table2Muoto->asString(), "Tropo");
    EXPECT_EQ(data->Table2Mode->asString(), "SSB");
    data->Table2Pvm->setAsDate(QDate(2001, 6, 2));
    data->Table2Band->setAsFloat(1296);
    data->Table2Muoto->setAsString("Aurora");
    data->Table2.post();
    // Date, band and propagation are copied from the row just stored. The time is not, as it
    // differs from QSO to QSO.
    data->Table2.append();
    EXPECT_EQ(data->Table2Pvm->asDate(), QDate(2001, 6, 2));
    EXPECT_EQ(data->Table2Band->asFloat(), 1296);
    EXPECT_EQ(data->Table2Muoto->asString(), "Aurora");
    EXPECT_TRUE(data->Table2Utc->isNull());
}

TEST_F(Qso, RealTimeEntryAndContestTypeSetDateTimeAndBand) {
    reaali = true;
    // Chosen shortly after midnight, so that UTC falls on the day before: 1:30 less 2:00 is 23:30,
    // while the date stays 3 June.
    now = QDateTime(QDate(2001, 6, 3), QTime(1, 30));
    newContest("VHF-testi");
    data->Table2.append();
    EXPECT_EQ(data->Table2Pvm->asDate(), QDate(2001, 6, 3)) << "the local date is kept";
    EXPECT_EQ(data->Table2Utc->asTime(), QTime(23, 30)) << "1:30 local less 2:00";
    EXPECT_EQ(data->Table2Band->asFloat(), 144);
    // The row is given up unstored, so the next one cannot take its band from it and 144 must come
    // from the contest type.
    data->Table2.cancel();
    reaali = false;
    data->Table2.append();
    EXPECT_EQ(data->Table2Band->asFloat(), 144) << "the type's band either way";
}

TEST_F(Qso, DefaultReportsFollowTheContestMode) {
    // This hook turns the default reports on. They follow the mode of the contest, with 599 for CW
    // and 59 for SSB and FM.
    viisysi = true;
    for (const auto& [mode, report] : {std::pair{"CW", "599"}, {"SSB", "59"}, {"FM", "59"}}) {
        newContest("VHF-testi", "KP20LE", mode);
        data->Table2.append();
        EXPECT_EQ(data->Table2Rsta->asString(), report) << mode;
        EXPECT_EQ(data->Table2Rsts->asString(), report) << mode;
        // Each row is dropped, so no stored row is there to influence the next mode's defaults.
        data->Table2.cancel();
    }
}

TEST_F(Qso, ARepeatedCallOnTheSameBandIsADuplicateExceptInTheStandardLog) {
    newContest("VHF-testi");
    qso("OH1A");
    qso("OH1A");
    EXPECT_EQ(column(data->Table2Tupla), (QStringList{"", "D"}));
    EXPECT_EQ(beeps, 1);
    data->Table2.edit();
    // The duplicate mark belongs to the call and band, not to the row for good. A corrected call
    // has it worked out again, and OH1B has no earlier row.
    data->Table2Kutsu->setAsString("OH1B");
    data->Table2.post();
    EXPECT_EQ(column(data->Table2Tupla), (QStringList{"", ""})) << "no longer a repeat";

    data->Table1.locate("Kisanumero", 1.0);  // the standard log
    qso("OH1A", {}, 144);
    qso("OH1A", {}, 144);
    EXPECT_EQ(column(data->Table2Kutsu), (QStringList{"OH1A", "OH1A"}));
    EXPECT_EQ(column(data->Table2Tupla), (QStringList{"", ""}));
    // One beep came from the VHF contest above and one from here. The standard log warns of the
    // repeat but leaves it unmarked.
    EXPECT_EQ(beeps, 2) << "only beeped";
}

TEST_F(Qso, ACallChangeProposesTheLocatorOfTheFirstStoredQsoButNotWhileLogging) {
    qrahaku = true;
    // Stored in another contest than the one that asks, so the search for a locator must cover all
    // logs and not just the current one.
    qso("OH9QZX", "KP14RA", 144);  // in the standard log
    newContest("VHF-testi");
    // Cleared first, so that the text checked below can only come from the call entered next.
    qraEcho.clear();
    qso("OH9QZX");
    EXPECT_EQ(qraEcho, "KP14RA");
    qraEcho.clear();
    // While a QSO is being logged the proposal must stay away, although the same call has a
    // locator on file.
    logging = true;
    qso("OH9QZX");
    EXPECT_EQ(qraEcho, "");
}

TEST_F(Qso, NewSquaresCountEarlierRowsOfOtherStationsOnTheSameBand) {
    newContest("1,3 GHz-testi");
    qso("OH1A", "KP20LE", 1296);
    qso("OH2B", "KP20AA", 1296);
    qso("OH3C", "KP20BB", 432);
    qso("OH1A", "KP20CC", 432);
    qso("OH4D", "KP21AA", 1296);
    // A square is the first four characters of the locator and counts once on each band. Row 2
    // repeats KP20 on 1296, and row 4 repeats it on 432, where OH3C already opened it. Row 3 is
    // new because KP20 had only been worked on 1296, and row 5 brings KP21.
    EXPECT_EQ(column(data->Table2Uusi), (QStringList{"N", "", "N", "", "N"}));
}

TEST_F(Qso, AChangedLocatorRemarksItsRowAndTheRowsAfterIt) {
    newContest("VHF-testi");
    qso("OH1A", "KP20LE");
    qso("OH2B", "KP21LE");
    qso("OH3C", "KP21LF");
    qso("OH4D", "KP30LE");
    ASSERT_EQ(column(data->Table2Uusi), (QStringList{"N", "N", "", "N"}));
    data->Table2.locate("Kusonumero", 3.0);
    data->Table2.edit();
    // Moves row 3 from KP21 to KP30. It now opens KP30 and gains the mark, and row 4, which had
    // opened that square, loses it. Rows 1 and 2 come earlier and cannot be affected.
    data->Table2Qra->setAsString("KP30AA");
    data->Table2.post();
    EXPECT_EQ(column(data->Table2Uusi), (QStringList{"N", "N", "N", ""}));
}

TEST_F(Qso, ARowWithoutLocatorNeverOpensASquareNorTakesOneFromALaterRow) {
    newContest("VHF-testi");
    qso("OH1A");
    qso("OH2B", "KP20LE");
    // An empty locator is not a square of its own. The first row gets no mark, and the total below
    // counts only KP20.
    EXPECT_EQ(column(data->Table2Uusi), (QStringList{"", "N"}));
    EXPECT_EQ(total(data->Table1Ruutuja), 1);
}

TEST_F(Qso, DuplicatesAreNotRemarkedButCountForLaterRows) {
    newContest("VHF-testi");
    qso("OH1A", "KP20LE");
    qso("OH1A", "KP21LE");
    qso("OH2B", "KP21AA");
    EXPECT_EQ(column(data->Table2Tupla), (QStringList{"", "D", ""}));
    // Row 2 is a duplicate, so it gets no mark for KP21. It still counts as an earlier row in that
    // square, which is why row 3 gets none either.
    EXPECT_EQ(column(data->Table2Uusi), (QStringList{"N", "", ""}));
}

TEST_F(Qso, DistanceFollowsTheOwnLocatorAndBearingReachesTheBearingWindow) {
    newContest("VHF-testi", "KP14RA");
    // The two squares lie side by side on the same latitude, 2 degrees of longitude apart. The
    // bearing is 89 and not 90 because the shortest path starts slightly to the north.
    qso("OH1A", "KP24RA");
    EXPECT_EQ(data->Table2Qrb->displayText(), "97 km");
    EXPECT_EQ(bearing, "89 ast");
}

TEST_F(Qso, ReportsFollowTheModeAndAnAuroraReportSetsThePropagation) {
    newContest("VHF-testi");
    struct Case {
        const char* from;
        const char* to;
        const char* before;
        const char* after;
    };
    // Only a complete standard report is changed: 59 becomes 599 for CW and 599 becomes 59 for FM.
    // An unfinished "5" stays, and so does 599 on a change from CW to SSB.
    for (const Case& c : {Case{"SSB", "CW", "59", "599"}, Case{"CW", "FM", "599", "59"},
                          Case{"SSB", "CW", "5", "5"}, Case{"CW", "SSB", "599", "599"}}) {
        data->Table2.append();
        // The starting mode is set before the reports, so that only the second mode change can act
        // on them.
        data->Table2Mode->setAsString(c.from);
        data->Table2Rsta->setAsString(c.before);
        data->Table2Rsts->setAsString(c.before);
        data->Table2Mode->setAsString(c.to);
        EXPECT_EQ(data->Table2Rsta->asString(), c.after) << c.from << "->" << c.to;
        EXPECT_EQ(data->Table2Rsts->asString(), c.after) << c.from << "->" << c.to;
        data->Table2.cancel();
    }
    data->Table2.append();
    // The A at the end of the report is what marks an aurora contact. The mode plays no part here.
    data->Table2Rsta->setAsString("59A");
    EXPECT_EQ(data->Table2Muoto->asString(), "Aurora");
}

TEST(Utc, LocalTimeLessTheDifferenceWrapsIntoOneDay) {
    const QDate day(2001, 6, 3);
    EXPECT_EQ(utcTimeOfDay({day, QTime(1, 30)}, QTime(2, 0)), QTime(23, 30));
    // 0:30 less 2:00 is an hour and a half before midnight, which wraps to 22:30. Only the time of
    // day is returned, so the change of date is not reported.
    EXPECT_EQ(utcTimeOfDay({day, QTime(0, 30)}, QTime(2, 0)), QTime(22, 30));
    EXPECT_EQ(utcTimeOfDay({day, QTime(14, 5, 30)}, QTime(2, 0)), QTime(12, 5, 30));
    // A null time as the difference counts as zero, and the clock time comes back as it is.
    EXPECT_EQ(utcTimeOfDay({day, QTime(14, 5, 30)}, QTime()), QTime(14, 5, 30));
}

TEST(Scoring, QsoPointsByDistanceBandAndType) {
    struct Case {
        scoring::QsoScore qso;
        const char* type;
        double points;
    };
    // A counted QSO gives a point per kilometre but at least 10, so 0 and 5 km both give 10. The
    // first flag marks a duplicate, which gives 0 at any distance, and a false second flag gives 0
    // as well. Higher bands multiply the distance, and the factor depends on the contest: 100 km
    // on 10000 is 400 points in "1,3 GHz-testi" and 500 in "Mikroaaltotesti", while 1296 counts
    // once in both.
    const Case cases[] = {
        {{false, true, 5, 144}, "VHF-testi", 10},
        {{false, true, 0, 144}, "VHF-testi", 10},
        {{false, false, 0, 144}, "VHF-testi", 0},
        {{false, true, 10, 144}, "VHF-testi", 10},
        {{false, true, 250, 144}, "VHF-testi", 250},
        {{false, true, 100, 10000}, "1,3 GHz-testi", 400},
        {{false, true, 100, 10000}, "Mikroaaltotesti", 500},
        {{false, true, 100, 1296}, "1,3 GHz-testi", 100},
        {{false, true, 100, 1296}, "Mikroaaltotesti", 100},
        {{false, true, 100, 2300}, "Mikroaaltotesti", 200},
        {{false, true, 100, 24000}, "UHF-testi", 500},
        {{true, true, 250, 10000}, "Mikroaaltotesti", 0},
        {{true, true, 5, 144}, "VHF-testi", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scoring::qsoPoints(c.qso, contestTypeOf(c.type)), c.points)
            << c.type << " " << c.qso.qrb << " km on " << c.qso.band;
    }
}

TEST(Scoring, PointsPerSquareByTypeWithUnknownTypesScoringLikeUhf) {
    // Types outside the known list still get a value. "Kesäkisa" falls to the 300 of UHF, but
    // "Gigakisa" gives 100 like "Gigatesti (2GHz-)", so the exact name is not needed for that
    // group.
    const std::pair<const char*, int> cases[] = {
        {"VHF-testi", 500},         {"50 MHz testi", 500},    {"1,3 GHz-testi", 100},
        {"Gigatesti (2GHz-)", 100}, {"Mikroaaltotesti", 100}, {"UHF-testi", 300},
        {"UHF-torstaitesti", 300},  {"Vakioloki", 300},       {"Kesäkisa", 300},
        {"Gigakisa", 100}};
    for (const auto& [type, points] : cases) {
        EXPECT_EQ(contestTypeOf(type).pointsPerSquare, points) << type;
    }
}

// Adds rows whose distance is given outright, so that the expected sums are round numbers that can
// be worked out by hand.
class Totals : public Logbook {
  protected:
    void qsoAt(const QString& call, const QString& qra, double qrb, double ohc = 0) {
        data->Table2.append();
        data->Table2Kutsu->setAsString(call);
        data->Table2Qra->setAsString(qra);
        // Must come after the locator, because setting the locator computes a distance of its own
        // that this value replaces.
        data->Table2Qrb->setAsFloat(qrb);
        // Zero means no municipality: the field is left unset and the row does not count towards
        // Kuntia.
        if (ohc != 0) data->Table2Ohc->setAsFloat(ohc);
        data->Table2.post();
    }
};

TEST_F(Totals, VhfContest) {
    newContest("VHF-testi");
    qsoAt("OH1A", "KP20LE", 400);
    qsoAt("OH2B", "KP21LE", 400);
    qsoAt("OH3C", "KP30LE", 400);
    EXPECT_EQ(total(data->Table1Ruutuja), 3);
    EXPECT_EQ(total(data->Table1Points), 1200);
    EXPECT_EQ(total(data->Table1Ruutupoints), 1500);
    // Three QSOs of 400 km make 1200 and three squares at 500 make 1500. This contest type gives
    // nothing for municipalities, so the total is 2700.
    EXPECT_EQ(total(data->Table1Kuntapoints), 0);
    EXPECT_EQ(total(data->Table1Totalpoints), 2700);
    EXPECT_EQ(total(data->Table1Bestqrb), 400);
    EXPECT_EQ(data->Table1Betqrbst->asString(), "OH1A") << "the lowest QSO number of a tie";
}

TEST_F(Totals, UhfThursdayContestCountsMunicipalities) {
    newContest("UHF-torstaitesti");
    qsoAt("OH1A", "KP20LE", 200, 5);
    qsoAt("OH2B", "KP21LE", 200, 5);
    qsoAt("OH3C", "KP30LE", 250, 17);
    // KP20 is repeated, so this row adds distance but no square, and it has no municipality.
    qsoAt("OH4D", "KP20AA", 250);
    EXPECT_EQ(total(data->Table1Ruutuja), 3);
    EXPECT_EQ(total(data->Table1Ruutupoints), 900);
    EXPECT_EQ(total(data->Table1Kuntia), 2);
    EXPECT_EQ(total(data->Table1Kuntapoints), 200);
    EXPECT_EQ(total(data->Table1Points), 900);
    // Distances 200 + 200 + 250 + 250 = 900, three squares at 300 = 900, and municipalities 5 and
    // 17 at 100 each = 200. Together that is 2000.
    EXPECT_EQ(total(data->Table1Totalpoints), 2000);
}

TEST_F(Totals, FollowEveryStoreAndDeleteAndADuplicateScoresNothing) {
    newContest("VHF-testi");
    qsoAt("OH1A", "KP20LE", 400);
    qsoAt("OH2B", "KP21LE", 300);
    qso("OH2B");  // a duplicate at the end
    // Only 400 + 300. The repeated OH2B adds nothing to the sum.
    EXPECT_EQ(total(data->Table1Points), 700);
    data->Table2.first();
    data->Table2.edit();
    data->Table2Qrb->setAsFloat(100);
    data->Table2.post();
    // The first row drops from 400 to 100, so the sum is 100 + 300. The best distance passes to
    // OH2B, which shows that the best is searched again and not just raised.
    EXPECT_EQ(total(data->Table1Points), 400) << "an edit in the middle of the log";
    EXPECT_EQ(data->Table1Betqrbst->asString(), "OH2B");
    while (!data->Table2.isEmpty()) data->Table2.deleteRecord();
    EXPECT_EQ(total(data->Table1Points), 0);
    EXPECT_EQ(total(data->Table1Ruutuja), 0);
    EXPECT_EQ(total(data->Table1Totalpoints), 0);
    // With the last row gone the best station must be cleared too, or the old call would stay
    // beside a zero distance.
    EXPECT_EQ(data->Table1Betqrbst->asString(), "");
}

TEST_F(Totals, RowPointsFollowTheContestType) {
    newContest("1,3 GHz-testi");
    qso("OH1A", "", 10000);
    // qso has already stored the row, so it is opened again to give it a distance. There is no
    // locator to compute one from.
    data->Table2.edit();
    data->Table2Qrb->setAsFloat(100);
    data->Table2.post();
    EXPECT_EQ(data->Table2Pist->asFloat(), 400);
    data->Table1.edit();
    // The contest record is still being edited here, and the row's points follow already: the
    // factor on 10000 goes from 4 to 5.
    data->Table1Tyyppi->setAsString("Mikroaaltotesti");
    EXPECT_EQ(data->Table2Pist->asFloat(), 500);
}

TEST(BackupLine, TheElevenValues) {
    // The values go in the order of the line: call, date, two times, mode, two reports,
    // municipality number, locator, distance and points. The null second time is written as
    // 0:00:00.
    BackupValues qso{
        "OH9QZX", QDate(2001, 12, 24), QTime(14, 5), QTime(), "CW", "599", "599", 640, "KP14RA", 25,
        25};
    EXPECT_EQ(backupLine(qso), "OH9QZX/24.12.2001/14:05:00/0:00:00/CW/599/599/640/KP14RA/25/25");
    // Empty values still give eleven places, so the slashes can be counted. A null date is written
    // as 30.12.1899, times as zero, texts as nothing and numbers as 0.
    EXPECT_EQ(backupLine(BackupValues{}), "/30.12.1899/0:00:00/0:00:00////0//0/0");
}

using Backup = Logbook;

TEST_F(Backup, OffWritesNoFile) {
    // SetUp has already switched the backup off, so nothing more is needed here.
    newContest("VHF-testi");
    qso("OH1A", "KP20LE");
    EXPECT_FALSE(QFile::exists(data->backupFile()));
}

TEST_F(Backup, OneLinePerStoreIncludingThePassAndOnePerDelete) {
    setStation("Hasl", 1);
    newContest("VHF-testi", "KP14RA", "CW");
    data->Table2.append();
    data->Table2Pvm->setAsDate(QDate(2001, 12, 24));
    data->Table2Utc->setAsTime(QTime(14, 5));
    data->Table2Rsta->setAsString("599");
    data->Table2Rsts->setAsString("599");
    data->Table2Ohc->setAsFloat(640);
    data->Table2Qra->setAsString("KP14RA");
    data->Table2Qrb->setAsFloat(25);
    {
        // The call goes in last and without its change event, which could otherwise write to the
        // fields filled above, such as the time.
        tbl::Detached noCallCheck(data->Table2Kutsu->OnChange);
        data->Table2Kutsu->setAsString("OH9QZX");
    }
    data->Table2.post();
    EXPECT_EQ(backupLines(), QStringList{"OH9QZX/24.12.2001/14:05:00/0:00:00/CW/599/599/640/"
                                         "KP14RA/25/25"});

    {
        tbl::Detached noCallCheck(data->Table2Kutsu->OnChange);
        qso("OH1A", "KP20LE");
        qso("OH2B", "KP20AA");
    }
    ASSERT_EQ(backupLines().size(), 3);
    ASSERT_EQ(column(data->Table2Uusi), (QStringList{"N", "N", ""}));
    data->Table2.locate("Kusonumero", 2.0);
    data->Table2.edit();
    // Row 2 leaves KP20, so row 3 in KP20AA becomes the first there. That makes two stores, the
    // edited row and then the remarked one, and the three lines grow to five in that order.
    data->Table2Qra->setAsString("KP21LE");  // row 3 becomes new: the pass stores it too
    data->Table2.post();
    EXPECT_EQ(column(data->Table2Uusi), (QStringList{"N", "N", "N"}));
    QStringList lines = backupLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[3].startsWith("OH1A/")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith("OH2B/")) << lines[4].toStdString();

    data->Table2.first();
    // The line for a delete does not describe the deleted OH9QZX but the row that becomes current,
    // here OH1A.
    data->Table2.deleteRecord();
    lines = backupLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.last().startsWith("OH1A/")) << "the row current after the delete";
    while (!data->Table2.isEmpty()) data->Table2.deleteRecord();
    // After the last delete there is no current row, so the line is made of empty values.
    EXPECT_EQ(backupLines().last(), "/30.12.1899/0:00:00/0:00:00////0//0/0");
}

TEST_F(Backup, AFileErrorIsShownAndTheTotalsStillFollow) {
    setStation("Hasl", 1);
    newContest("VHF-testi");
    QDir().mkdir(data->backupFile());  // a directory cannot be appended to
    qso("OH1A", "KP20AA");
    // The failure goes to the error hook and not out of the post, so the steps after the backup
    // line are still run and the square is counted.
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_EQ(total(data->Table1Ruutuja), 1);
}

// A file that cannot be opened gives no bytes, which differs from the expected content and so
// fails the comparison in the tests below.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On a full disk the line fits only in part: the free bytes of the file's last page take its
// start, then the disk is full. The file is cut back to its whole lines, and once there is room
// again the next line starts on a line of its own.
TEST(BackupLine, AnAppendThatRunsOutOfSpaceLeavesTheFileAsItWas) {
    SmallTmpfs disk(256 * 1024);
    REQUIRE_MOUNTED(disk);
    const QString path = disk.path("varmuus.txt");
    // Makes the file 4076 bytes long, 20 short of a 4096-byte page. The line to be added takes 64
    // bytes with its line break, so 20 of them fit and the rest do not.
    const QByteArray earlier = QByteArray(4096 - 20 - 2, 'a') + "\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(earlier), earlier.size());
    file.close();
    // Fills the disk only after the file is written and closed, so the only room left is what
    // remains in the file's own last page.
    ASSERT_TRUE(disk.fill());

    const BackupValues qso{
        "OH9QZX", QDate(2001, 12, 24), QTime(14, 5), QTime(), "CW", "599", "599", 640, "KP14RA", 25,
        25};
    try {
        appendBackupLine(path, qso);
        ADD_FAILURE() << "the append on a full disk was taken";
    } catch (const tbl::EngineError& e) {
        // The message names the file and the cause, since the user has to make room on the right
        // disk.
        EXPECT_EQ(e.message(), "Tiedostoon " + path + " ei voi kirjoittaa: levy on täynnä");
    }
    // The size is compared on its own, so a failure shows two numbers. The content check uses
    // EXPECT_TRUE to avoid printing thousands of bytes.
    EXPECT_EQ(bytesOf(path).size(), earlier.size());
    EXPECT_TRUE(bytesOf(path) == earlier);

    disk.empty();
    appendBackupLine(path, qso);
    // The new line must follow the old content directly. A leftover start of the failed line would
    // stand between them.
    EXPECT_TRUE(bytesOf(path) == earlier + backupLine(qso).toLatin1() + "\r\n");
}

// A pass writes its lines in blocks: on a full disk none of them is left in part, and once
// there is room again the next pass's lines follow the earlier whole lines.
TEST(BackupLine, APassOfLinesOnAFullDiskLeavesTheFileInWholeLines) {
    SmallTmpfs disk(256 * 1024);
    REQUIRE_MOUNTED(disk);
    const QString path = disk.path("varmuus.txt");
    const QByteArray earlier = QByteArray(4096 - 20 - 2, 'a') + "\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(earlier), earlier.size());
    file.close();
    ASSERT_TRUE(disk.fill());

    const BackupValues qso{
        "OH9QZX", QDate(2001, 12, 24), QTime(14, 5), QTime(), "CW", "599", "599", 640, "KP14RA", 25,
        25};
    {
        // The block ends the appender's life before the file is read, so its destructor is covered
        // too and must not write the refused lines after all.
        BackupAppender pass(path);
        for (int i = 0; i < 3; ++i) pass.append(qso);
        try {
            // The error comes out at close, because append may only collect lines. A caller that
            // skips close would not learn of it here.
            pass.close();
            ADD_FAILURE() << "the lines on a full disk were taken";
        } catch (const tbl::EngineError& e) {
            EXPECT_EQ(e.message(), "Tiedostoon " + path + " ei voi kirjoittaa: levy on täynnä");
        }
    }
    EXPECT_TRUE(bytesOf(path) == earlier);

    disk.empty();
    // A new appender on the same path, as the next pass would use. Both of its lines must come
    // whole after the earlier content.
    BackupAppender next(path);
    next.append(qso);
    next.append(qso);
    next.close();
    const QByteArray line = backupLine(qso).toLatin1() + "\r\n";
    EXPECT_TRUE(bytesOf(path) == earlier + line + line);
}

using Contests = Logbook;

TEST_F(Contests, NumbersFollowTheHighestContest) {
    data->Table1.first();
    // Removes the one contest that comes with the working directory. The next number is still 2,
    // so number 1 is not given to an ordinary contest.
    data->Table1.deleteRecord();
    newContest("VHF-testi");
    EXPECT_EQ(data->Table1Kisanumero->asInteger(), 2) << "an empty table starts at 2";
    newContest("VHF-testi");
    data->Table1.append();
    // A number set by hand moves the series on: the next contest is 8, and the gap from 4 to 6 is
    // not filled.
    data->Table1Kisanumero->setAsFloat(7);
    data->Table1.post();
    newContest("VHF-testi");
    EXPECT_EQ(data->Table1Kisanumero->asInteger(), 8);
}

// QSO rows left behind by contests that kisa.db no longer has, as after restoring an older copy
// of kisa.db: a new contest is numbered above them and starts without rows.
TEST_F(Contests, ANewContestIsNumberedAboveLeftOverQsoRowsAndShowsNone) {
    // Numbers 2 and 9 are used only in the QSO table. By the contests alone the next number would
    // be 2, and OH2ORP would turn up in the new contest, so the highest of both tables counts: 9 +
    // 1 = 10.
    tbl::Statement orphans(data->db,
                           "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Kutsu) "
                           "VALUES (2, 1, 'OH2ORP'), (9, 1, 'OH9ORP'), (9, 2, 'OH9ORQ')");
    orphans.step();
    newContest("VHF-testi");
    EXPECT_EQ(data->Table1Kisanumero->asInteger(), 10);
    EXPECT_EQ(data->Table2.recordCount(), 0);
    qso("OH1A", "KP20LE");
    EXPECT_EQ(column(data->Table2Kutsu), QStringList{"OH1A"});
    // Only the QSO just entered is summed, and the left-over rows stay out of the totals.
    EXPECT_EQ(total(data->Table1Ruutuja), 1);
}

TEST_F(Contests, ANewContestTakesThePerusConfigurationAndToday) {
    data->Table6.edit();
    data->Table6Kutsu->setAsString("OH9QZX");
    data->Table6Lokaattori->setAsString("KP14RA");
    data->Table6.post();
    data->Table6.append();
    // A second configuration is added last and is the current record at the append below. The
    // contest must still take "Perus", found by its name and not by position.
    data->Table6Kokoonpano->setAsString("Toinen");
    data->Table6Kutsu->setAsString("OH0X");
    data->Table6.post();
    data->Table1.append();
    EXPECT_EQ(data->Table1Kokoonpano->asString(), "Perus");
    EXPECT_EQ(data->Table1Call->asString(), "OH9QZX");
    EXPECT_EQ(data->Table1Wwl->asString(), "KP14RA");
    EXPECT_EQ(data->Table1Pvm->asDate(), now.date());
}

TEST_F(Contests, DeletingAContestDeletesOnlyItsRows) {
    newContest("VHF-testi");
    qso("OH0A", "KP20LE");
    // Kept before the second contest is made, to compare with the stored totals once that contest
    // is deleted.
    const double otherPoints = total(data->Table1Points);
    newContest("UHF-testi");
    // Many rows, each with a different call so that none is a duplicate. The delete has to remove
    // them all and not only the current one.
    for (int i = 0; i < 40; ++i) qso(QStringLiteral("OH%1X").arg(i), "KP21LE");
    const double doomed = data->Table1Kisanumero->asFloat();
    data->Table1.deleteRecord();
    tbl::Statement rows(data->db,
                        "SELECT Kisanumero, count(*) FROM kisarivi.kisarivi "
                        "GROUP BY Kisanumero");
    ASSERT_TRUE(rows.step());
    EXPECT_NE(rows.column(0).toDouble(), doomed);
    EXPECT_EQ(rows.column(1).toInt(), 1);
    // No second group is left, so the deleted contest has no rows, while the one group found above
    // holds the other contest's single row.
    EXPECT_FALSE(rows.step());
    data->Table1.locate("Kisanumero", 2.0);
    EXPECT_EQ(total(data->Table1Points), otherPoints);
}

TEST_F(Contests, ChangingTheOwnLocatorRecomputesEveryDistanceOnce) {
    setStation("Hasl", 1);
    newContest("VHF-testi", "KP14RA");
    {
        tbl::Detached quick(data->Table2Kutsu->OnChange);
        for (int i = 0; i < 100; ++i) {
            // Every tenth row has no locator, which makes 10 rows without and 90 with one.
            qso(QStringLiteral("OH%1A").arg(i), i % 10 == 0 ? QString() : "KP24RA");
        }
    }
    const int linesBefore = int(backupLines().size());
    data->Table1.edit();
    // The distances are renewed as soon as the field changes, before the contest is posted. KP04RA
    // to KP24RA is two squares, 195 km.
    data->Table1Wwl->setAsString("KP04RA");
    QStringList distances = column(data->Table2Qrb);
    EXPECT_EQ(distances.count("195 km"), 90);
    EXPECT_EQ(distances.count(""), 10) << "rows without a locator keep their distance";
    EXPECT_EQ(total(data->Table1Bestqrb), 195);
    EXPECT_EQ(total(data->Table1Points), 90 * 195);
    // Ninety rows were rewritten, yet the backup file grows by one line. The steps that follow a
    // store are held back during the change and run once at the end.
    EXPECT_EQ(backupLines().size(), linesBefore + 1) << "one after-post run";

    data->Table1.edit();
    // A bare square is not a full position, so the distances stay at those of KP04RA.
    data->Table1Wwl->setAsString("KP04");
    EXPECT_EQ(column(data->Table2Qrb).count("195 km"), 90) << "four characters recompute nothing";
}

TEST_F(Contests, MunicipalitiesAreNumberedAfterTheLastRecord) {
    data->Table5.first();
    while (!data->Table5.isEmpty()) data->Table5.deleteRecord();
    data->Table5.append();
    // An empty table starts at 1, unlike the contests, which start at 2.
    EXPECT_EQ(data->Table5Kuntanumero->asInteger(), 1);
    data->Table5Kuntanumero->setAsFloat(245);
    data->Table5.post();
    data->Table5.append();
    EXPECT_EQ(data->Table5Kuntanumero->asInteger(), 246);
}

using Emptying = Logbook;

TEST_F(Emptying, LeavesPerusAndAnOpenStationRecordAndKeepsMapAndMunicipalities) {
    newContest("VHF-testi");
    qso("OH1A", "KP20LE");
    // A second configuration, so that the single record left afterwards shows that only "Perus" is
    // kept.
    data->Table6.append();
    data->Table6Kokoonpano->setAsString("Mökki");
    data->Table6.post();
    emptyDatabase(*data);
    EXPECT_TRUE(data->Table1.isEmpty());
    EXPECT_EQ(data->Table6.recordCount(), 1);
    EXPECT_EQ(data->Table6Kokoonpano->asString(), "Perus");
    // The old station record is gone and a new one is open for the user to fill in. It is not
    // stored yet, so the table counts as empty.
    EXPECT_EQ(data->Table3.state(), tbl::State::Insert);
    EXPECT_TRUE(data->Table3.isEmpty());
    EXPECT_EQ(data->Table5.recordCount(), 462);
    EXPECT_EQ(data->Table4.recordCount(), 400);
    // Counted in the database itself, because with no contest the view would be empty even if rows
    // had been left behind.
    tbl::Statement rows(data->db, "SELECT count(*) FROM kisarivi.kisarivi");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.column(0).toInt(), 0);
    // Stores the blank station record before going on. The contest made next gets number 2, as
    // after any emptied contest table.
    data->Table3.post();
    newContest("VHF-testi");
    EXPECT_EQ(data->Table1Kisanumero->asInteger(), 2);
}

}  // namespace
