/*
 * Tests logQso, which turns the texts of a PendingQso into a stored row of the current contest.
 * The first group checks the three results, Stored, Duplicate and NoCall, and that unreadable text
 * throws before a row is appended. The second group makes SQLite refuse writes through a trigger,
 * and checks that a failure while storing the row reaches the caller, while a failure in the
 * totals that follow goes to the error hook. In the failure cases Table2 must end in the Browse
 * state, so that no half-entered row stays open.
 */
#include <gtest/gtest.h>

#include "db/logging.h"
#include "logbook.h"

namespace {

using Logging = Logbook;

TEST_F(Logging, StoresTheEchoedQsoWithItsDistanceMarkAndTotals) {
    setStation("Hasl", 1);
    newContest("VHF-testi", "KP20LE", "CW");
    // The texts are, in order, call, date, time, mode, the two reports, municipality number and
    // locator. Empty date and time take the clock, and an empty mode takes the contest's CW.
    PendingQso qso{"OH9QZX", "", "", "", "599", "599", "640", "KP14RA"};
    ASSERT_EQ(logQso(*data, qso), LogResult::Stored);
    EXPECT_EQ(data->Table2Kutsu->asString(), "OH9QZX");
    EXPECT_EQ(data->Table2Pvm->asDate(), now.date());
    // 14:05:30 on the test clock less the station's difference of 2:00.
    EXPECT_EQ(data->Table2Utc->asTime(), QTime(12, 5, 30));
    EXPECT_EQ(data->Table2Ohc->asInteger(), 640);
    EXPECT_EQ(data->Table2Mode->asString(), "CW");
    EXPECT_EQ(data->Table2Qrb->displayText(), "433 km");
    EXPECT_EQ(data->Table2Uusi->asString(), "N");
    // One point for each of the 433 km, plus 500 for the first square of a VHF contest.
    EXPECT_EQ(data->Table1Totalpoints->asFloat(), 433 + 500);
    EXPECT_EQ(backupLines().size(), 1);
}

TEST_F(Logging, ARepeatOnTheBandIsStoredNowhereExceptInTheStandardLog) {
    newContest("VHF-testi");
    PendingQso qso{"OH1A", "", "", "", "59", "59", "", "KP20AA"};
    ASSERT_EQ(logQso(*data, qso), LogResult::Stored);
    // The outcome compares with a LogResult and also carries the band, which the caller can show
    // with the refusal.
    const LogOutcome repeat = logQso(*data, qso);
    EXPECT_EQ(repeat, LogResult::Duplicate);
    EXPECT_EQ(repeat.band, "144") << "the band it was worked on";
    EXPECT_EQ(data->Table2.recordCount(), 1);
    EXPECT_EQ(data->Table2.state(), tbl::State::Browse);
    // Contest 1 is the standard log that comes with the working directory. The same call on the
    // same band is stored there twice, so the count of 2 is for that contest alone.
    data->Table1.locate("Kisanumero", 1.0);
    EXPECT_EQ(logQso(*data, qso), LogResult::Stored);
    EXPECT_EQ(logQso(*data, qso), LogResult::Stored);
    EXPECT_EQ(data->Table2.recordCount(), 2);
}

TEST_F(Logging, BadDateTimeOrLocatorOrNoCallAppendsNothing) {
    newContest("VHF-testi");
    struct Case {
        PendingQso qso;
        const char* named;
    };
    // Each case has one bad text: a day that February lacks, a time past the clock, a locator
    // whose last pair is out of range, and a locator cut short. The message must quote the text as
    // typed.
    const Case cases[] = {
        {{"OH1A", "31.2.2001"}, "31.2.2001"},
        {{"OH1A", "", "25:61"}, "25:61"},
        {{"OH1A", "", "", "", "59", "59", "", "KP20ZZ"}, "KP20ZZ"},
        {{"OH1A", "", "", "", "59", "59", "", "KP2"}, "KP2"},
    };
    for (const Case& c : cases) {
        try {
            logQso(*data, c.qso);
            ADD_FAILURE() << c.named;
        } catch (const tbl::ConversionError& e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
        }
    }
    // A missing call is an ordinary result and not an exception. The checks below cover the loop
    // too: none of its cases left a row or an open edit.
    EXPECT_EQ(logQso(*data, PendingQso{}), LogResult::NoCall);
    EXPECT_TRUE(data->Table2.isEmpty());
    EXPECT_EQ(data->Table2.state(), tbl::State::Browse);
}

TEST_F(Logging, AModeTokenGivesTheRowItsModeAndTheReportsStayAsTyped) {
    newContest("VHF-testi", "KP20LE", "SSB");
    // The mode in the entry wins over the contest's SSB. The typed 59 is kept, although a mode
    // change to CW in the grid would make it 599. A typed time is stored as it stands, without
    // taking off the 2:00 that the clock time loses.
    PendingQso qso{"OH1A", "24.12.2001", "14:05", "CW", "59", "59S", "", ""};
    logQso(*data, qso);
    EXPECT_EQ(data->Table2Mode->asString(), "CW");
    EXPECT_EQ(data->Table2Rsta->asString(), "59");
    EXPECT_EQ(data->Table2Pvm->asDate(), QDate(2001, 12, 24));
    EXPECT_EQ(data->Table2Utc->asTime(), QTime(14, 5));
}

// A trigger in the file plays a disk that refuses the write.
void refuseWrites(const QString& file, const char* table, const char* operation) {
    // The trigger is stored in the database file itself, so it also stops a data module that opens
    // the file later. The error text of the trigger is what the tests look for in the message.
    tbl::Database db;
    db.open(file);
    db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN "
                           "SELECT RAISE(ABORT, 'levy täynnä'); END")
                .arg(QLatin1String(operation), QLatin1String(table)));
}

using LoggingFailures = Logbook;

TEST_F(LoggingFailures, AFailedTotalsUpdateIsShownAndTheQsoStaysStoredOnce) {
    newContest("Vakioloki");
    // The module is closed while the file is changed, and SetUp then opens a new one. The reopened
    // module is moved to the last contest, the one made above.
    data.reset();
    refuseWrites(dir.path("kisa.db"), "kisa", "UPDATE");
    SetUp();
    data->Table1.last();
    // The QSO row is stored before the totals are updated, so the result is still Stored although
    // the update of kisa fails.
    EXPECT_EQ(logQso(*data, PendingQso{"OH1A", "", "", "", "59", "59", "", "KP20AA"}),
              LogResult::Stored);
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().contains("levy täynnä")) << errors.last().toStdString();
    EXPECT_EQ(data->Table2.state(), tbl::State::Browse);
    // Counts in the table itself and over all contests, so a second copy of the row could not hide
    // behind the view.
    tbl::Statement stored(data->db, "SELECT count(*) FROM kisarivi.kisarivi WHERE Kutsu = 'OH1A'");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.column(0).toInt(), 1);
}

TEST_F(LoggingFailures, ARowThatCannotBeStoredIsNotLeftOpen) {
    data.reset();
    refuseWrites(dir.path("kisarivi.db"), "kisarivi", "INSERT");
    SetUp();
    // Here the row itself is refused. Nothing was stored, so the caller must hear of it by the
    // exception, and the opened insert must be given up.
    EXPECT_THROW(logQso(*data, PendingQso{"OH1A", "", "", "", "59", "59", "", "KP20AA"}),
                 tbl::EngineError);
    EXPECT_EQ(data->Table2.state(), tbl::State::Browse);
    EXPECT_TRUE(data->Table2.isEmpty());
}

}  // namespace
