// The free-form entry line and logging with F2, as the operator meets them.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "logging_window.h"

namespace {

using namespace app_test;

// Drives the logging window through its entry line and checks the echo fields, the rows stored in
// the tables and the messages and errors that the session collects. enter() turns a line into
// echoes, F2 stores what the echoes hold, and log() does both. Tests with several inputs are
// tables of cases, and each case builds a LoggingWindow of its own, so that no row, mode or QSL
// request carries over to the next. Where a test needs earlier contests or QSOs, they are written
// to the table files before startProgram().
TEST(EntryLine, TheHintLineTypedInLowerCaseIsEchoedAndLoggedWithF2) {
    LoggingWindow w;
    w.start("VHF-testi");
    w.enter("oh9qzx kp14ra 599s 599 640o");
    EXPECT_EQ(w.text("Edit1"), "");
    // Ten fields joined by nine bars. The bearing is read back from Edit10 itself, so this line
    // pins the other nine fields and the place of the bearing, not its value. The marks that tell
    // the tokens apart are dropped: 599s gives the received report 599, and 640o the number 640.
    EXPECT_EQ(w.echoes(), "OH9QZX|||SSB|599|599|640|KP14RA|" + w.text("Edit10") + "|433");
    EXPECT_FALSE(w.text("Edit10").isEmpty()) << "the bearing of KP14RA from KP20LE";
    EXPECT_EQ(w.text("edit12"), "Pieksänmaa");

    w.press(Qt::Key_F2);
    ASSERT_EQ(w.storedRows(), 1);
    EXPECT_EQ(w.stored("Kutsu", 1), "OH9QZX");
    EXPECT_EQ(w.stored("Qra", 1), "KP14RA");
    EXPECT_EQ(w.stored("Rsta", 1), "599");
    EXPECT_EQ(w.stored("Rsts", 1), "599");
    EXPECT_EQ(w.stored("Ohc", 1), 640.0)
        << "from the line, though the grid's OHC column is read-only in a VHF contest";
    // The typed line held neither date nor time, so both come from the logging itself.
    EXPECT_EQ(w.stored("Pvm", 1), kStoredDate);
    EXPECT_EQ(w.stored("Utc", 1), kStoredUtc);
    EXPECT_EQ(w.stored("Mode", 1), "SSB");
    EXPECT_EQ(qRound(w.stored("Qrb", 1).toDouble()), 433);
    EXPECT_EQ(w.stored("Uusi", 1), "N");
    // Without a Q in the line the column stays null, which is not the same as an empty string.
    EXPECT_EQ(w.stored("Qsl", 1), QVariant());

    // The contest's totals, in the file and on the window.
    const auto total = [&](const char* column) {
        // A column name cannot be bound as an SQL value, so it is put into the text. The callers
        // pass only literals.
        return w.query(QStringLiteral("SELECT %1 FROM kisa WHERE Kisanumero = 2").arg(column));
    };
    EXPECT_EQ(qRound(total("Points").toDouble()), 433);
    // The one QSO gives 433 points by its distance, and the total must exceed that. The size of
    // the addition is left open here, and the window's figure is compared with the stored one
    // instead.
    EXPECT_GT(total("Totalpoints").toDouble(), total("Points").toDouble()) << "a new square";
    EXPECT_EQ(total("Betqrbst"), "OH9QZX");
    EXPECT_EQ(w.text("DBEdit6"), QString::number(total("Totalpoints").toDouble()));
    EXPECT_EQ(w.text("DBEdit7"), "433");
    EXPECT_EQ(w.text("DBEdit10"), "1");
    EXPECT_EQ(w.text("DBEdit8"), "OH9QZX");

    EXPECT_EQ(w.echoes(), "|||||||||") << "the echo fields are cleared after logging";
    // With a single stored row the grid must stand on index 0; a grid without a current row would
    // give -1.
    EXPECT_EQ(w.session->find<ctl::DBGrid>("DBGrid1")->currentIndex().row(), 0);
    EXPECT_FALSE(w.window().kirjausKaynnissa);
    EXPECT_TRUE(w.session->messages.isEmpty()) << w.session->messages.join('\n').toStdString();
    w.expectNoErrors();
}

// The lines of a case are entered without F2, and a further line with just a call then logs them.
// The stored row must hold the reports that were echoed before that call, which shows that reports
// and mode gather over several Enters until a QSO is logged.
TEST(EntryLine, ReportsAndModes) {
    struct Case {
        const char* what;
        QString contestMode;
        // State of the check box. When it is checked, an Enter with both reports empty fills in
        // 59, or 599 in a CW contest, before the tokens of the line are read.
        bool viisysi;
        QStringList lines;
        QString sent, received, shownMode, storedMode;
    };
    // In the case of three lines, "57" first gets 59 and 59 as defaults and then replaces the sent
    // one. The lone "S" empties the received report. The last, empty line adds no default, because
    // the sent report is still 57, so the end is "57" and "". In the aurora case neither token
    // ends in S, so both are sent reports and the later one, 599A, stays.
    const Case cases[] = {
        {"defaults on an empty line", "SSB", true, {""}, "59", "59", "SSB", "SSB"},
        {"defaults in a CW contest", "CW", true, {""}, "599", "599", "CW", "CW"},
        {"report tokens replace the defaults", "CW", true, {"57 55S"}, "57", "55", "CW", "CW"},
        {"no defaults when unchecked", "SSB", false, {""}, "", "", "SSB", "SSB"},
        {"defaults before the tokens", "SSB", true, {"57"}, "57", "59", "SSB", "SSB"},
        {"defaults only when both reports are empty",
         "SSB",
         true,
         {"57", "S", ""},
         "57",
         "",
         "SSB",
         "SSB"},
        {"aurora reports", "SSB", false, {"59A 599A"}, "599A", "", "SSB", "SSB"},
        {"FM token", "SSB", false, {"FM 59"}, "59", "", "FM", "FM"},
        {"CW token", "SSB", false, {"59 CW"}, "59", "", "CW", "CW"},
        {"SSB does not end the line", "CW", false, {"SSB 59 57S"}, "59", "57", "SSB", "SSB"},
        {"a mode token holds for the next lines", "SSB", false, {"FM", "59"}, "59", "", "FM", "FM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingWindow w;
        w.start("VHF-testi", c.contestMode);
        w.session->find<QCheckBox>("viisysi")->setChecked(c.viisysi);
        for (const QString& line : c.lines) w.enter(line);
        EXPECT_EQ(w.text("Edit6"), c.sent);
        EXPECT_EQ(w.text("Edit7"), c.received);
        EXPECT_EQ(w.text("Edit5"), c.shownMode);

        // Where the box is checked, at least one report is already set by now, so this Enter must
        // not fill in the other.
        w.log("OH1ABC");
        ASSERT_EQ(w.storedRows(), 1);
        EXPECT_EQ(w.stored("Mode", 1), c.storedMode);
        // Read as text, so that a null column and an empty echo compare as equal.
        EXPECT_EQ(w.stored("Rsta", 1).toString(), c.sent);
        EXPECT_EQ(w.stored("Rsts", 1).toString(), c.received);

        w.enter("OH2ABC");
        EXPECT_EQ(w.text("Edit5"), c.contestMode) << "after logging, the contest's mode again";
        w.expectNoErrors();
    }
}

// The proposal comes from the stored QSOs of exactly the same call, and the first one is decided
// by contest number, not by the order in which the rows were written. The call matters letter for
// letter: neither the row in lower case nor the one with /P counts as OH9QZX.
TEST(EntryLine, AnEchoedCallProposesTheLocatorOfItsFirstStoredQso) {
    struct Case {
        QString line;
        bool qrahaku;
        QString locator;
    };
    // Tokens work from left to right. In "KP14RA OH9QZX" the call comes later and its proposal
    // KP11AA replaces the typed locator, while in "OH9QZX KP14RA" the typed one has the last word.
    // When the box is off, or there is nothing to propose, a typed locator stands.
    const Case cases[] = {
        {"OH9QZX", true, "KP11AA"},
        {"OH9QZX KP14RA", true, "KP14RA"},
        {"KP14RA OH9QZX", true, "KP11AA"},
        {"KP14RA OH9QZX", false, "KP14RA"},
        {"OH9QZX", false, ""},
        {"KP14RA OH9QZX/P", true, "KP14RA"},  // another call, first stored without a locator
        {"KP14RA OH9QZY", true, "KP14RA"},    // never worked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString() + (c.qrahaku ? " with" : " without") + " qrahaku");
        LoggingWindow w;
        // Earlier contests; the newest, 4, is worked now.
        addContest(w.dir, {2, "2023-09-02", "VHF-testi", "VHF-testi", "KP20LE", 0});
        addContest(w.dir, {3, "2023-10-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
        addContest(w.dir, {4, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 0});
        // The rows are laid out so that a wrong choice shows. The first row written would give
        // KP33CC, and a search that ignores case would give KP44DD from row 1 of contest 2. The
        // right answer is row 3 of contest 2.
        addQso(w.dir, {3, 1, "OH9QZX", "KP33CC"});
        addQso(w.dir, {2, 3, "OH9QZX", "KP11AA"});
        addQso(w.dir, {2, 1, "oh9qzx", "KP44DD"});
        addQso(w.dir, {2, 2, "OH9QZX/P", QVariant()});
        w.startProgram();
        w.session->find<QCheckBox>("qrahaku")->setChecked(c.qrahaku);

        w.enter(c.line);
        EXPECT_EQ(w.text("Edit9"), c.locator);
        EXPECT_EQ(w.text("Edit11").isEmpty(), c.locator.isEmpty()) << "its distance";
        w.press(Qt::Key_F2);
        // Contest 4 had no rows before F2, so the query needs no row number.
        EXPECT_EQ(w.query("SELECT Qra FROM kisarivi.kisarivi WHERE Kisanumero = 4").toString(),
                  c.locator)
            << "the logged row takes the echoed locator";
        EXPECT_TRUE(w.session->messages.isEmpty()) << w.session->messages.join('\n').toStdString();
        w.expectNoErrors();
    }
}

// OH9QZX and OH8YY were worked on 433 MHz, so that logging them again on 144 MHz is no repeat.
TEST(EntryLine, AProposedOrClickedLocatorGoesWhenTheCallEchoTurnsToAnotherCall) {
    struct Case {
        const char* what;
        bool clickOh9qzxLocator;  // before the lines
        bool qrahaku;
        QStringList lines;
        QString locator;  // echoed and logged
    };
    // A locator that came from a stored row, by proposal or by click, belongs to that row's call
    // and leaves with it; a typed one stays until it is replaced. So "OH9QZX" echoes KP14RA, and
    // "OH7XX 59 59S" then empties it, as OH7XX has no stored QSO. After "OH9QZX KP25AA" the next
    // call keeps KP25AA, because it was typed.
    const Case cases[] = {
        {"proposed for the call before", false, true, {"OH9QZX", "OH7XX 59 59S"}, ""},
        {"clicked in another call's row", true, true, {"OH7XX 59 59S"}, ""},
        {"the new call's own proposal", false, true, {"OH9QZX", "OH8YY"}, "KP30AB"},
        {"typed later on the new line", false, true, {"OH9QZX", "OH7XX KP25AA"}, "KP25AA"},
        {"typed earlier on the new line", true, true, {"KP25AA OH7XX"}, "KP25AA"},
        {"the same call again", false, true, {"OH9QZX", "OH9QZX 59"}, "KP14RA"},
        {"the clicked row's own call", true, false, {"OH9QZX 59"}, "KP14RA"},
        {"typed for the call before", false, true, {"OH9QZX KP25AA", "OH7XX 59"}, "KP25AA"},
        {"typed alone", false, true, {"KP25AA", "OH7XX"}, "KP25AA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingWindow w;
        addContest(w.dir, {2, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 0});
        addQso(w.dir, {2, 1, "OH9QZX", "KP14RA", 433});
        addQso(w.dir, {2, 2, "OH8YY", "KP30AB", 433});
        w.startProgram();
        w.session->find<QCheckBox>("qrahaku")->setChecked(c.qrahaku);
        if (c.clickOh9qzxLocator) {
            clickCell(w, 0, "Qra");
            // Proves that the click filled the echo. Without it, a case that expects an empty
            // locator would pass even if nothing had been there to remove.
            ASSERT_EQ(w.text("Edit9"), "KP14RA");
        }
        for (const QString& line : c.lines) w.enter(line);
        EXPECT_EQ(w.text("Edit9"), c.locator);
        EXPECT_EQ(w.text("Edit10").isEmpty(), c.locator.isEmpty()) << "its bearing";
        EXPECT_EQ(w.text("Edit11").isEmpty(), c.locator.isEmpty()) << "its distance";

        w.press(Qt::Key_F2);
        // Two rows were stored before the program started, so the logged QSO is row 3.
        ASSERT_EQ(w.storedRows(), 3);
        EXPECT_EQ(w.stored("Qra", 3).toString(), c.locator);
        // A missing distance is stored as null, not as 0 and not as the distance to the locator
        // that went away.
        EXPECT_EQ(w.stored("Qrb", 3).isNull(), c.locator.isEmpty());
        if (c.locator.isEmpty()) {
            EXPECT_EQ(w.query("SELECT Points FROM kisa WHERE Kisanumero = 2").toDouble(), 0)
                << "no points for a distance of another station";
        }
        w.expectNoErrors();
    }
}

// F2 without an echoed call gives one message and stores nothing. In the last case the first F2
// logs OH9QZX and clears the echoes, so the second finds no call: one row and one message.
TEST(EntryLine, NothingIsLoggedWithoutACall) {
    struct Case {
        const char* what;
        QStringList lines;  // each line entered and logged with F2; "-": F2 alone
        int rows;
    };
    const Case cases[] = {
        {"nothing typed", {"-"}, 0},
        {"a line without a call", {"599 KP14RA"}, 0},
        {"F2 twice after a line", {"OH9QZX", "-"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingWindow w;
        w.start();
        for (const QString& line : c.lines) {
            if (line == "-") {
                w.press(Qt::Key_F2);
            } else {
                w.log(line);
            }
        }
        EXPECT_EQ(w.session->messages, QStringList{"Kutsu on pakollinen!"});
        EXPECT_EQ(w.storedRows(), c.rows);
        // A refused logging has to lower the flag just as a completed one does.
        EXPECT_FALSE(w.window().kirjausKaynnissa);
        w.expectNoErrors();
    }
}

// Q is a switch that outlives the logging. "OH1AB Q" followed by "OH2AB" stores L in both rows, a
// Q in the second line turns the request off and leaves null there, and two of them in one line
// cancel each other.
TEST(EntryLine, TheQslRequestHoldsUntilTheNextQ) {
    struct Case {
        QStringList lines;         // each logged with F2
        QVariantList qsl;          // stored in the rows
        std::vector<bool> marker;  // shown after each logging
    };
    const Case cases[] = {
        {{"OH1AB Q", "OH2AB"}, {"L", "L"}, {true, true}},
        {{"OH1AB Q", "Q OH2AB"}, {"L", QVariant()}, {true, false}},
        {{"Q Q OH1AB"}, {QVariant()}, {false}},
        {{"OH1AB"}, {QVariant()}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(", ").toStdString());
        LoggingWindow w;
        w.start();
        EXPECT_FALSE(w.qslMarkerShown());
        QVariantList qsl;
        std::vector<bool> marker;
        for (int i = 0; i < c.lines.size(); ++i) {
            w.log(c.lines[i]);
            // Stored rows are numbered from 1, so line i is in row i + 1.
            qsl << w.stored("Qsl", i + 1);
            marker.push_back(w.qslMarkerShown());
        }
        EXPECT_EQ(qsl, c.qsl);
        EXPECT_EQ(marker, c.marker);
        w.expectNoErrors();
    }
}

// The warning comes when the call is echoed, and the refusal when F2 is pressed. A repeat means
// the same call in the same contest on the band being worked: 144 for VHF-testi and 433 for
// UHF-testi. The standard log refuses none.
TEST(EntryLine, ACallWorkedOnTheBandIsWarnedAboutAndNotLoggedAgain) {
    struct Case {
        const char* what;
        QString type;
        double workedBand;  // OH1AA's band in the contest
        bool warned;
        // With OH1AA worked on the other band, the first logging is stored and makes the second
        // one a repeat, hence 1. In the standard log both are stored, hence 2.
        int newRows;  // after logging it twice
    };
    const Case cases[] = {
        {"VHF contest", "VHF-testi", 144, true, 0},
        {"worked on another band", "VHF-testi", 433, false, 1},
        {"UHF contest", "UHF-testi", 433, true, 0},
        {"the standard log has no repeats", "Vakioloki", 144, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingWindow w;
        addContest(w.dir, {2, "2024-05-11", c.type, c.type, "KP20LE", 0});
        addQso(w.dir, {2, 1, "OH1AA", "KP20AA", c.workedBand});
        w.startProgram();

        w.enter("OH1AA KP10AA");
        // Beeps and messages are checked before the logging. In the case of the other band the
        // later log() meets a repeat of its own, which would add to both.
        EXPECT_EQ(w.beeps, c.warned ? 1 : 0);
        EXPECT_EQ(w.session->messages,
                  c.warned ? QStringList{"Asema on jo workittu!"} : QStringList());
        EXPECT_EQ(w.text("Edit2"), "OH1AA") << "the echo stays";
        w.press(Qt::Key_F2);
        // The echoes are emptied whether F2 stored the QSO or refused it.
        EXPECT_EQ(w.echoes(), "|||||||||");
        w.log("OH1AA");
        EXPECT_EQ(w.storedRows(), 1 + c.newRows);
        w.expectNoErrors();
    }
}

// A repeat is stored nowhere; the line under the echoes says so without a box to answer.
TEST(EntryLine, F2OnARepeatSaysInRedUnderTheEchoesThatTheQsoWasNotStored) {
    struct Case {
        QString type;
        double band;
    };
    const Case cases[] = {{"VHF-testi", 144}, {"UHF-testi", 433}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        LoggingWindow w;
        addContest(w.dir, {2, "2024-05-11", c.type, c.type, "KP20LE", 0});
        addQso(w.dir, {2, 1, "OH9QZX", "KP14RA", c.band});
        w.startProgram();
        auto* notStored = w.session->find<QLabel>("tallentamatta");
        ASSERT_TRUE(notStored);
        EXPECT_EQ(notStored->text(), "");

        w.log("OH9QZX 59 59S");
        EXPECT_EQ(w.storedRows(), 1);
        // arg() writes a whole double without decimals, so 144.0 appears as "144" in the text.
        EXPECT_EQ(notStored->text(), QStringLiteral("OH9QZX on jo workittu bandilla %1 — QSOta "
                                                    "ei tallennettu")
                                         .arg(c.band));
        EXPECT_TRUE(notStored->isVisible());
        EXPECT_EQ(notStored->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(w.session->messages, QStringList{"Asema on jo workittu!"})
            << "the warning of the echo, and no box more";

        // OH7XX is new in this contest, so the Enter removes the text of the refusal and the
        // following F2 stores a second row without bringing it back.
        w.enter("OH7XX");
        EXPECT_EQ(notStored->text(), "") << "the next Enter";
        w.press(Qt::Key_F2);
        EXPECT_EQ(w.storedRows(), 2);
        EXPECT_EQ(notStored->text(), "");
        w.expectNoErrors();
    }
}

// Each line holds one value that has the form of a token but is out of range, such as day 32 of
// month 13, or 25:61. The error must name that text, so that the operator knows which token to
// correct.
TEST(EntryLine, ABadDateTimeOrLocatorIsNamedAndNothingIsLogged) {
    struct Case {
        QString line, named;
    };
    const Case cases[] = {
        {"OH9QZX 32.13.2001 KP14RA", "32.13.2001"},
        {"OH9QZX 25:61 KP14RA", "25:61"},
        {"OH9QZX KP20ZZ", "KP20ZZ"},  // subsquare letters end at X
        {"OH9QZX KS20AA", "KS20AA"},  // field letters end at R
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        LoggingWindow w;
        w.start();
        w.enter(c.line);
        const QString before = w.echoes();
        w.press(Qt::Key_F2);
        // One error is wanted here, so the case does not end with expectNoErrors(). The size is
        // asserted first because the next line reads element 0.
        ASSERT_EQ(w.session->errors.size(), 1);
        EXPECT_TRUE(w.session->errors[0].contains(c.named)) << w.session->errors[0].toStdString();
        EXPECT_EQ(w.storedRows(), 0);
        // Browse means that no half-filled row is left open in the table after the failure.
        EXPECT_EQ(w.data().Table2.state(), tbl::State::Browse);
        EXPECT_EQ(w.echoes(), before) << "the echoes are kept for correcting";
        EXPECT_FALSE(w.window().kirjausKaynnissa);
    }
}

// The delivered station record has the backup switch Hasl on (1).
TEST(EntryLine, TheBackupFileHasOneLinePerLoggingAndDeletion) {
    struct Case {
        QVariant hasl;
        int lines;  // after two loggings and a deletion; -1: no file
    };
    const Case cases[] = {{1.0, 3}, {2.0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hasl.toInt());
        LoggingWindow w;
        // Written to the table file before start(), so that the program finds the switch already
        // set.
        sql(w.dir.path("asema.db"), "UPDATE asema SET Hasl = ?1", {c.hasl});
        w.start();
        // Constructing a QFile neither opens nor creates the file, so exists() further down tells
        // what the program did.
        QFile backup(w.dir.path("varmuus.txt"));
        w.log("OH1AB KP14RA");
        if (c.lines > 0) {
            ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
            EXPECT_EQ(backup.readAll().count("\r\n"), 1);
            backup.close();
        }
        w.log("OH2AB");
        // The deletion asks for confirmation, so the answer is queued before the action is
        // triggered.
        w.session->answers = {QMessageBox::Yes};
        w.session->find<QAction>("Poista2")->trigger();
        EXPECT_EQ(w.storedRows(), 1);
        if (c.lines < 0) {
            EXPECT_FALSE(backup.exists());
        } else {
            ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
            // The text ends with a line end, so split() gives an empty last piece: three lines
            // make four pieces, and one is subtracted.
            const QList<QByteArray> lines = backup.readAll().split('\n');
            EXPECT_EQ(lines.size() - 1, c.lines);
            EXPECT_TRUE(lines.value(2).startsWith("OH1AB/")) << "the row current after it";
        }
        w.expectNoErrors();
    }
}

// The QSO is stored before the backup line fails, so a second F2 must not log it again.
TEST(EntryLine, ABackupFileThatCannotBeWrittenIsShownAndTheQsoStaysLogged) {
    LoggingWindow w;
    // A directory with the file's name makes opening it for writing fail, whatever rights the user
    // has.
    ASSERT_TRUE(QDir(w.dir.path()).mkdir("varmuus.txt"));
    w.start();
    w.log("OH9QZX KP14RA");
    EXPECT_EQ(w.session->errors.size(), 1);
    EXPECT_EQ(w.storedRows(), 1);
    EXPECT_EQ(w.echoes(), "|||||||||");
    // The failed backup still cleared the echoes, so this F2 finds no call and ends in the message
    // instead of a second row.
    w.press(Qt::Key_F2);
    EXPECT_EQ(w.storedRows(), 1);
    EXPECT_EQ(w.session->messages, QStringList{"Kutsu on pakollinen!"});
}

// Clearing removes what was typed and echoed, including a mode token. It leaves alone the QSL
// request, which is a switch of its own, and the current row of the table.
TEST(EntryLine, ClearingEmptiesTheEchoesAndKeepsTheQslRequestAndTheRow) {
    struct Case {
        const char* how;
        // The way of clearing is a function, so that the key and the button go through the same
        // checks.
        std::function<void(LoggingWindow&)> clear;
    };
    const Case cases[] = {
        {"F5", [](LoggingWindow& w) { w.press(Qt::Key_F5); }},
        {"Tyhjää F5",
         [](LoggingWindow& w) {
             QTest::mouseClick(w.session->find<QPushButton>("Button2"), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        LoggingWindow w;
        w.start("VHF-testi", "SSB", 3);
        // Logging would normally continue from the end, so the first of the three rows is made
        // current to show that clearing does not move the table.
        w.data().Table2.first();
        // One token of each kind, so that an echo field missed by the clearing would show up in
        // echoes().
        w.enter("OH9QZX KP14RA 091O 14:05 24.12.2001 FM Q 57S 55");
        EXPECT_EQ(w.text("edit12"), "Helsinki");
        c.clear(w);
        EXPECT_EQ(w.echoes(), "|||||||||");
        EXPECT_EQ(w.text("Edit1"), "");
        EXPECT_EQ(w.text("edit12"), "");
        EXPECT_TRUE(w.qslMarkerShown());
        EXPECT_EQ(w.data().Table2.recNo(), 1);
        // A click on the button must also bring the focus back, so that typing can go on in the
        // entry line.
        EXPECT_EQ(QApplication::focusWidget(), w.edit("Edit1"));
        w.enter("OH1ABC");
        EXPECT_EQ(w.text("Edit5"), "SSB") << "the mode token went with the rest";
        EXPECT_EQ(w.storedRows(), 3);
        w.expectNoErrors();
    }
}

// The name has two sources, the number echoed from the entry line and the Ohc of the row that
// becomes current, and the latest event decides.
TEST(EntryLine, TheMunicipalityNameFollowsTheEchoAndTheCurrentRow) {
    LoggingWindow w;
    addContest(w.dir, {2, "2024-05-11", "UHF-torstaitesti", "UHF-torstaitesti", "KP20LE", 0});
    addQso(w.dir, {2, 1, "OH1AA", "KP20AA", 433});
    // The statement has no WHERE, so it must run while OH1AA is the only row. The row added after
    // it keeps an empty Ohc.
    sql(w.dir.path("kisarivi.db"), "UPDATE kisarivi SET Ohc = 91");
    addQso(w.dir, {2, 2, "OH2AA", "KP20AA", 433});
    w.startProgram();
    w.data().Table2.last();
    EXPECT_EQ(w.text("edit12"), "") << "the last row has no municipality";
    w.enter("640O");
    EXPECT_EQ(w.text("edit12"), "Pieksänmaa");
    // An unknown number has to empty the field, or the name of 640 would stay beside 999.
    w.enter("999O");
    EXPECT_EQ(w.text("edit12"), "") << "not in the register";
    w.enter("091O");
    EXPECT_EQ(w.text("edit12"), "Helsinki");
    // Nothing was logged since the last row was made current, yet going there again must replace
    // the echoed Helsinki with that row's empty name.
    w.data().Table2.last();
    EXPECT_EQ(w.text("edit12"), "");
    w.data().Table2.first();
    EXPECT_EQ(w.text("edit12"), "Helsinki");
    w.expectNoErrors();
}

TEST(EntryLine, TheOwnLocatorGoesToTheDistanceWindowWhileTheWindowShows) {
    LoggingWindow w;
    addContest(w.dir, {2, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 0});
    // The session is built here instead of by startProgram(), so that the time between start and
    // show can be observed. LoggingWindow owns it, and the reference is only a shorthand.
    Session& session = *(w.session = std::make_unique<Session>(w.dir));
    ASSERT_TRUE(session.start());
    QStringList ownLocators;
    session.data().hooks.setOwnLocator = [&](const QString& l) { ownLocators << l; };
    // Moves the table between the contests while the window is still hidden, which must not reach
    // the hook.
    session.data().Table1.first();
    session.data().Table1.last();
    EXPECT_TRUE(ownLocators.isEmpty()) << "nothing before the window shows";

    session.window().show();
    session.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session.window()));
    // Showing the window may already have called the hook, so the list is emptied to leave only
    // what the edit causes.
    ownLocators.clear();
    auto* own = session.find<QLineEdit>("DBEdit12");
    own->setFocus();
    own->selectAll();
    QTest::keyClicks(own, "KP30AB");
    QTest::keyClick(own, Qt::Key_F11);
    // Only the latest locator counts, however many times the hook is called. value() returns an
    // empty string for an index outside the list, so an empty list fails the comparison instead of
    // being read out of bounds.
    EXPECT_EQ(ownLocators.value(ownLocators.size() - 1), "KP30AB");
    session.data().Table1.first();
    EXPECT_EQ(ownLocators.value(ownLocators.size() - 1), "") << "the standard log has none";
}

}  // namespace
