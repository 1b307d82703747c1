// The main window's commands that open other windows, and the emptying of the logbook.

#include <QToolButton>

#include "logging_window.h"
#include "windows/asematiedot.h"
#include "windows/kello.h"
#include "windows/suunta.h"
#include "windows/vali.h"

namespace {

using namespace app_test;

// Each tool window has two ways in, a menu item and a toolbar button, and each way is tried in a
// program started afresh, so a window left open by one case cannot pass the next.
TEST(Commands, TheToolWindowsOpenFromTheMenuAndTheToolbar) {
    struct Case {
        const char* command;
        std::function<QWidget*()> window;
    };
    // The windows are given as functions because this table is built before the program starts;
    // the global pointers are read only when a case asks for them.
    const Case cases[] = {
        {"Lokaattorilaskennat1", [] { return vali; }},
        {"ToolButton7", [] { return vali; }},
        {"UTCkello1", [] { return Kello; }},
        {"ToolButton11", [] { return Kello; }},
        {"Suunta1", [] { return Suunta; }},
        {"ToolButton12", [] { return Suunta; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        LoggingWindow w;
        w.start();
        ASSERT_FALSE(c.window()->isVisible());
        // The kind of control decides how the command is given: a QToolButton of that name is
        // clicked, otherwise the menu action is triggered. Plain findChild is used because a miss
        // is normal here, while the session's find would record a failure.
        if (auto* button = w.window().findChild<QToolButton*>(c.command)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            w.session->find<QAction>(c.command)->trigger();
        }
        EXPECT_TRUE(c.window()->isVisible());
        w.expectNoErrors();
    }
}

// Both questions are compared in full with what the program asked, so a change of wording there
// has to be made here too.
const QString kFirstQuestion =
    "Olet tuhoamassa kaikkia asetus, kilpailu- ja kusotietoja. Siis kaikki tuhohtuu. Oletko nyt "
    "aivan varma?";
const QString kSecondQuestion = "Siis aivan täysin varma? Kun painat yes, tyhjennys alkaa!";

// Rows of each table, as the program's connection reads them.
QStringList tableRows(const LoggingWindow& w) {
    // Gives one entry per table, such as "kisa 2". The order matters: the test of the completed
    // emptying takes entries 4 and 5, kunnat and ruudut, by index.
    QStringList counts;
    for (const char* table : {"kisa", "kisarivi.kisarivi", "varustus.varustus", "asema.asema",
                              "kunnat.kunnat", "ruudut.ruudut"}) {
        counts << QStringLiteral("%1 %2").arg(table).arg(
            w.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt());
    }
    return counts;
}

TEST(Commands, EmptyingTheLogbookAsksTwiceAndStopsAtAnythingButYes) {
    struct Case {
        QList<QMessageBox::StandardButton> answers;
        QStringList questions;
    };
    const auto yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    // A Yes leads on to the second question and anything else ends the command, so {yes, no} must
    // show both questions and {no} only the first.
    const Case cases[] = {
        {{no}, {kFirstQuestion}},
        {{cancel}, {kFirstQuestion}},
        {{yes, no}, {kFirstQuestion, kSecondQuestion}},
        {{yes, cancel}, {kFirstQuestion, kSecondQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        LoggingWindow w;
        w.start("VHF-testi", "SSB", 2);
        // Counted after the start, so that the contest and the QSOs set up for the case are
        // included.
        const QStringList before = tableRows(w);
        w.session->answers = c.answers;
        w.session->find<QAction>("Tietokantojentyhjennys1")->trigger();
        EXPECT_EQ(w.session->questions, c.questions);
        EXPECT_EQ(tableRows(w), before);
        EXPECT_TRUE(w.session->messages.isEmpty());
        EXPECT_FALSE(Asematiedot->isVisible());
        w.expectNoErrors();
    }
}

TEST(Commands, EmptyingTheLogbookLeavesTheDefaultConfigurationAndOpensTheSettings) {
    LoggingWindow w;
    w.start("VHF-testi", "SSB", 2);
    const QStringList before = tableRows(w);
    w.session->answers = {QMessageBox::Yes, QMessageBox::Yes};
    w.session->find<QAction>("Tietokantojentyhjennys1")->trigger();
    EXPECT_EQ(w.session->questions, (QStringList{kFirstQuestion, kSecondQuestion}));
    EXPECT_EQ(w.session->messages, QStringList{"Tyhjennetty. Tarkista asetuksesi!"});
    // The configuration table keeps one row, "Perus", and the municipalities and squares keep
    // their counts. The station table is at 0 because its new record is still being inserted and
    // has not been stored.
    EXPECT_EQ(tableRows(w), (QStringList{"kisa 0", "kisarivi.kisarivi 0", "varustus.varustus 1",
                                         "asema.asema 0", before[4], before[5]}));
    EXPECT_EQ(w.query("SELECT Kokoonpano FROM varustus.varustus"), "Perus");
    EXPECT_TRUE(Asematiedot->isVisible());
    EXPECT_FALSE(Asematiedot->isModal());
    EXPECT_EQ(w.data().Table3.state(), tbl::State::Insert) << "the settings window stores it";
    w.expectNoErrors();
}

// Every contest's rows go, not only the current one's, so a new contest starts empty.
TEST(Commands, EmptyingTheLogbookLeavesNoQsoRowOfAnyContest) {
    LoggingWindow w;
    // Contest 3 is written before the program starts, and gives the emptying rows that belong to a
    // contest other than the one started below.
    addContest(w.dir, {3, "2024-06-08", "UHF-testi", "UHF-testi", "KP20LE", 14});
    w.start("VHF-testi", "SSB", 14);
    w.session->answers = {QMessageBox::Yes, QMessageBox::Yes};
    w.session->find<QAction>("Tietokantojentyhjennys1")->trigger();
    EXPECT_EQ(w.query("SELECT COUNT(*) FROM kisarivi.kisarivi").toInt(), 0);
    // The settings window that the emptying opened is closed before the main window's button is
    // clicked.
    Asematiedot->close();
    QTest::mouseClick(w.session->find<QToolButton>("ToolButton1"), Qt::LeftButton);
    EXPECT_EQ(w.data().Table1.state(), tbl::State::Insert);
    EXPECT_EQ(w.data().Table1Kisanumero->asInteger(), 2);
    // The new contest has number 2, so a QSO row left behind under that number would show up here.
    EXPECT_TRUE(w.data().Table2.isEmpty());
    w.expectNoErrors();
}

}  // namespace
