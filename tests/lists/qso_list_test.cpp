/*
 * Drives the QSO list in a running session whose files hold seven QSOs in contests 2 and 3. A test
 * opens the list through inQsoList, works it with clicks and keys, and compares the calls its grid
 * shows in order. The list and the main window share Table2 of the session's data module, so while
 * the list is open Table2 stands on the list's row and the main grid is empty. Several tests
 * therefore end by checking, after the list has closed, that the main window has its own rows and
 * its place back.
 */
#include <QAction>
#include <QScreen>

#include "lists_test.h"

namespace {

using namespace lists_test;

// Starts every test with the main window on OH4DD, the second of three QSOs in contest 3. A middle
// row is used so that a return to the first or last row would be noticed.
class QsoList : public ::testing::Test {
  protected:
    // The rows are written before the session starts, because the running program holds the files
    // against other connections. Later changes in a test go through the program's own connection
    // with read().
    void SetUp() override {
        addLogs(dir);
        ASSERT_TRUE(session.startAndShow());
        // The newest contest is the one the program opens on, and the tests count on it as the
        // place to come back to.
        ASSERT_EQ(session.data().Table1Kisanumero->asInteger(), 3);
        // The main window on the second QSO of its contest.
        session.data().Table2.moveToRecNo(2);
        ASSERT_EQ(session.data().Table2Kutsu->asString(), "OH4DD");
    }
    // Any error message the session collected fails the test, even when the checks in the test
    // itself passed.
    void TearDown() override {
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    // Call this after the list has closed. While it is open, Table2 holds the rows of all
    // contests, the view is not the normal one and AfterDelete is detached, so these checks would
    // fail. The last two compare the grid with the table, so that both have the same number of
    // rows and stand on the same one.
    void expectMainWindowAt(int contest, const QString& call) {
        TKisadata& data = session.data();
        EXPECT_EQ(data.Table1Kisanumero->asInteger(), contest);
        EXPECT_EQ(data.Table2Kutsu->asString(), call);
        EXPECT_TRUE(data.qsoViewIsNormal()) << "the normal view is back";
        EXPECT_TRUE(data.Table2.AfterDelete) << "the recalculation is attached again";
        ctl::DBGrid* grid = session.window().DBGrid1;
        EXPECT_EQ(grid->model()->rowCount(), data.Table2.recordCount());
        EXPECT_EQ(grid->currentIndex().row(), data.Table2.currentRow());
    }

    // Keys go to the list's grid, not to the search field, where a letter would be typed as text.
    void pressKey(Tkusolista& list, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(list.DBGrid1, key, modifiers);
    }

    // The directory is declared before the session because members are built in this order and
    // destroyed in reverse: the session needs it from its start to its end.
    WorkDir dir;
    Session session{dir};
};

TEST_F(QsoList, OpensOverAllContestsWithTheMainGridOffTheTable) {
    EXPECT_TRUE(session.find<QAction>("QSOlista1")->isEnabled());
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("QSO-lista, qsoja: %1").arg(kAllQsos));
        EXPECT_EQ(shownCalls(list).size(), kAllQsos);
        EXPECT_EQ(list.ComboBox1->currentText(), "Ei mitään");
        EXPECT_EQ(list.hakukentta->currentText(), "Kutsulla");
        EXPECT_EQ(session.window().DBGrid1->model()->rowCount(), 0)
            << "the main window's grid does not show the list's rows";
        // With the handler detached, a deletion in the list does not set off the main window's
        // recalculation. expectMainWindowAt checks that it is attached again.
        EXPECT_FALSE(session.data().Table2.AfterDelete);
        QStringList titles;
        for (const ctl::GridColumn& column : list.DBGrid1->columns()) titles << column.title;
        EXPECT_EQ(titles, (QStringList{"Kutsu", "Pvm", "Utc", "Mode", "Rsta", "Rsts", "Ohc", "QRA",
                                       "QRB", "Pist", "Band", "QSL"}));
        // Twelve selected cells are one row across the twelve columns titled above.
        EXPECT_EQ(list.DBGrid1->selectionModel()->selectedIndexes().size(), 12)
            << "the whole row is selected";
        EXPECT_FALSE(session.window().isEnabled() && session.window().isActiveWindow());
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QPoint off = list.frameGeometry().center() - screen->availableGeometry().center();
            // Two pixels are allowed because the centre of a rectangle with an even side is
            // rounded to a whole pixel.
            EXPECT_LE(off.manhattanLength(), 2) << "centred on the desktop";
        }
    }));
    expectMainWindowAt(3, "OH4DD");
}

// The state filters compare the whole Qsl value: "Saadut" finds "S" but neither "SH" nor "SL". The
// last three kinds, call, locator and date, take their value from the row that is current when the
// filter is chosen, so each case first selects a row.
TEST_F(QsoList, FiltersChooseTheirRowsAndTheCaptionCountsThem) {
    struct Case {
        const char* choice;
        QString selectedCall;  // the row current when choosing
        QStringList calls;
    };
    // The calls are in the order of contest and number. For "Pvm" the row OH4DD gives 1.6.2024,
    // which OH1AA of contest 3 shares, while OH5EE of the same contest was worked on 2.6. and
    // stays out.
    const Case cases[] = {
        {"Lähetetyt", "OH1AA", {"OH1AB"}},
        {"Saadut", "OH1AA", {"OH1AA", "OH5EE"}},
        {"Saadut/Lähetetyt", "OH1AA", {"OH1AA"}},
        {"Luvatut", "OH1AA", {"OH2BB"}},  // "L" only, not "SL"
        {"Kutsu", "OH1AA", {"OH1AA", "OH1AA"}},
        {"4 kirj. LOC", "OH3CC", {"OH1AA", "OH3CC", "OH1AA"}},  // KP21, whatever the subsquare
        {"Pvm", "OH4DD", {"OH1AA", "OH4DD"}},
        {"Ei mitään", "OH4DD", {"OH1AA", "OH2BB", "OH3CC", "OH1AB", "OH1AA", "OH4DD", "OH5EE"}},
    };
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.choice);
            // Without this the previous filter could hide the row to click: OH4DD in KP32 is not
            // among the KP21 rows that the "4 kirj. LOC" case leaves.
            choose(list.ComboBox1, "Ei mitään");
            // rowOf gives the first match, so OH1AA here is the QSO of contest 2.
            clickRow(list.DBGrid1, rowOf(list, c.selectedCall));
            ASSERT_EQ(selectedCall(list), c.selectedCall);
            choose(list.ComboBox1, c.choice);
            EXPECT_EQ(shownCalls(list), c.calls);
            EXPECT_EQ(list.windowTitle(),
                      QStringLiteral("QSO-lista, qsoja: %1").arg(c.calls.size()));
        }
        EXPECT_EQ(selectedCall(list), "OH4DD") << "back on the row current before the choice";
    }));
    expectMainWindowAt(3, "OH4DD");
}

// The cases run in one list and build on each other: a title that does nothing is expected to
// leave the order of the case before it, so the cases can't be reordered freely.
TEST_F(QsoList, TitleClicksOrderTheRowsByTheirField) {
    struct Case {
        int title;
        const char* what;
        QStringList calls;
    };
    // Time orders by the clock alone, whatever the date: 00:15 of 8.5. comes first and 08:00 of
    // 2.6. second. Rows with equal values fall back to contest and number, not to the former
    // order: after the click on Utc, the click on Pvm gives OH1AA 18:10, OH2BB 18:20 and OH3CC
    // 18:05 for 7.5.
    const Case cases[] = {
        {0, "Kutsu", {"OH1AA", "OH1AA", "OH1AB", "OH2BB", "OH3CC", "OH4DD", "OH5EE"}},
        {2, "Utc", {"OH1AB", "OH5EE", "OH3CC", "OH1AA", "OH2BB", "OH1AA", "OH4DD"}},
        {1, "Pvm", {"OH1AA", "OH2BB", "OH3CC", "OH1AB", "OH1AA", "OH4DD", "OH5EE"}},
        {4, "Rsta", {"OH5EE", "OH1AA", "OH3CC", "OH4DD", "OH1AA", "OH1AB", "OH2BB"}},
        {3, "Mode does nothing", {"OH5EE", "OH1AA", "OH3CC", "OH4DD", "OH1AA", "OH1AB", "OH2BB"}},
        {6, "Ohc, empty first", {"OH1AA", "OH3CC", "OH1AB", "OH5EE", "OH1AA", "OH2BB", "OH4DD"}},
        {7, "Qra, empty first", {"OH1AB", "OH1AA", "OH1AA", "OH3CC", "OH2BB", "OH4DD", "OH5EE"}},
        {11, "QSL does nothing", {"OH1AB", "OH1AA", "OH1AA", "OH3CC", "OH2BB", "OH4DD", "OH5EE"}},
    };
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            clickTitle(list.DBGrid1, c.title);
            EXPECT_EQ(shownCalls(list), c.calls);
        }
        // A filter keeps the order chosen, and the order the filter.
        choose(list.ComboBox1, "Saadut");
        EXPECT_EQ(shownCalls(list), (QStringList{"OH1AA", "OH5EE"}));
        clickTitle(list.DBGrid1, 4);
        // Among the two "S" rows the reports are 52 for OH5EE and 57 for OH1AA, so ordering by
        // Rsta turns them round.
        EXPECT_EQ(shownCalls(list), (QStringList{"OH5EE", "OH1AA"}));
    }));
    expectMainWindowAt(3, "OH4DD");
}

// The cases share one list, and those without a match expect the row found by the case before, so
// their order matters.
TEST_F(QsoList, SearchMovesToTheFirstMatchInTheListsOrder) {
    struct Case {
        const char* field;
        const char* typed;
        QString selected;
    };
    // "KP3" fits both OH2BB in KP30CD and OH4DD in KP32EF, and the first in the list wins. Ohc is
    // compared as a number: "091" finds 91, again first at OH2BB, and "5" finds the 5 of OH5EE.
    const Case cases[] = {
        {"Kutsulla", "oh3", "OH3CC"},  // typed in lower case, found in upper case
        {"Kutsulla", "OH1A", "OH1AA"}, {"Kutsulla", "OH9", "OH1AA"},  // no match: the row stays
        {"Qra:lla", "KP3", "OH2BB"},   {"Qra:lla", "KQ10A", "OH5EE"}, {"Ohc:lla", "091", "OH2BB"},
        {"Ohc:lla", "5", "OH5EE"},     {"Ohc:lla", "x", "OH5EE"},  // not a number: the row stays
    };
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        // The search starts from the first row, OH1AA.
        clickRow(list.DBGrid1, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.typed);
            choose(list.hakukentta, c.field);
            // The typed keys are added to what the field holds, so the text of the former case has
            // to go first.
            list.teksti->clear();
            QTest::keyClicks(list.teksti, c.typed);
            EXPECT_EQ(list.teksti->text(), QString(c.typed).toUpper());
            EXPECT_EQ(selectedCall(list), c.selected);
        }
    }));
}

// L adds to a lone "S" or "H", giving "SL" or "HL", but turns "SL" into plain "L" and leaves "L"
// as it is. H, S and A replace the whole state with "H", "S" and "SH", and X stores a single space
// rather than null. Shift makes no difference to S.
TEST_F(QsoList, QslKeysStoreTheStateWithoutRecomputingTotals) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QVariant before;
        QString after;
    };
    const Case cases[] = {
        {Qt::Key_L, {}, "S", "SL"}, {Qt::Key_L, {}, "SL", "L"},
        {Qt::Key_L, {}, "L", "L"},  {Qt::Key_L, {}, "H", "HL"},
        {Qt::Key_L, {}, {}, "L"},   {Qt::Key_L, {}, " ", "L"},
        {Qt::Key_H, {}, "SL", "H"}, {Qt::Key_S, Qt::ShiftModifier, "H", "S"},
        {Qt::Key_A, {}, "L", "SH"}, {Qt::Key_X, {}, "SH", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toString().toStdString() + " -> " + c.after.toStdString());
        // read() serves for writing here: its one step runs the UPDATE, which returns no row. It
        // uses the program's connection because the program holds the file.
        read(session,
             "UPDATE kisarivi.kisarivi SET Qsl = ?1 WHERE Kisanumero = 2 AND Kusonumero = 3",
             {c.before});
        // The UPDATE went past Table2, which has to read its rows again to show the new state.
        session.data().Table2.refresh();
        EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
            clickRow(list.DBGrid1, rowOf(list, "OH3CC"));
            pressKey(list, c.key, c.modifiers);
            EXPECT_EQ(shown(list.DBGrid1, 11).at(rowOf(list, "OH3CC")), c.after);
        }));
        EXPECT_EQ(stored(session, 2, 3, "Qsl").toString(), c.after);
        // The key changed the state only and was not taken as input to the call.
        EXPECT_EQ(stored(session, 2, 3, "Kutsu").toString(), "OH3CC");
    }
    // The sums that the files were written with stay: no totals were computed.
    EXPECT_EQ(contestValue(session, 2, "Totalpoints"), 111.0);
    // 111 and 222 are made-up sums written by addLogs, so a recalculation of either contest would
    // replace them.
    EXPECT_EQ(contestValue(session, 3, "Totalpoints"), 222.0);
}

// OH5EE starts as "S" and would be in "Saadut". After X its state is a space, which equals none of
// the values these four filters look for.
TEST_F(QsoList, ABlankStateIsInNoStateFilter) {
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        clickRow(list.DBGrid1, rowOf(list, "OH5EE"));
        pressKey(list, Qt::Key_X);
        for (const char* choice : {"Lähetetyt", "Saadut", "Saadut/Lähetetyt", "Luvatut"}) {
            choose(list.ComboBox1, choice);
            EXPECT_FALSE(shownCalls(list).contains("OH5EE")) << choice;
        }
    }));
    EXPECT_EQ(stored(session, 3, 3, "Qsl").toString(), " ");
}

TEST_F(QsoList, PickingAQsoOfAnotherContestMovesTheMainWindowToIt) {
    // A double click and Enter on the selected row are the two ways to pick.
    const std::function<void(Tkusolista&)> picks[] = {
        [](Tkusolista& list) { doubleClickRow(list.DBGrid1, rowOf(list, "OH3CC")); },
        [](Tkusolista& list) {
            clickRow(list.DBGrid1, rowOf(list, "OH3CC"));
            QTest::keyClick(list.DBGrid1, Qt::Key_Return);
        },
    };
    for (const auto& pick : picks) {
        // The first pick leaves the main window in contest 2, so each round starts again from
        // contest 3. Otherwise the second pick would prove no move.
        session.data().Table1.last();
        EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
            pick(list);
            EXPECT_FALSE(list.isVisible()) << "the list closes";
        }));
        expectMainWindowAt(2, "OH3CC");
        EXPECT_EQ(session.window().windowTitle(), "Tuiskuri - VHF-testi 7.5.2024");
        EXPECT_FALSE(kusolista->picked) << "the pick is forgotten once moved to";
    }
}

// Each round moves the list's current row to another contest, and the first also changes the order
// and the filter, so the return to OH4DD is not just a row that never moved.
TEST_F(QsoList, SuljeAndF11LeaveTheMainWindowOnItsFormerRow) {
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        clickRow(list.DBGrid1, rowOf(list, "OH2BB"));
        clickTitle(list.DBGrid1, 0);
        choose(list.ComboBox1, "Saadut");
        QTest::mouseClick(list.Button2, Qt::LeftButton);
    }));
    expectMainWindowAt(3, "OH4DD");

    // The second opening needs OH2BB among its rows, though the first was closed under "Saadut",
    // which leaves out its "L".
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        clickRow(list.DBGrid1, rowOf(list, "OH2BB"));
        QTest::keyClick(list.DBGrid1, Qt::Key_F11);
        EXPECT_FALSE(list.isVisible());
    }));
    expectMainWindowAt(3, "OH4DD");
    // The focus may arrive only when the event loop has run, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.window().Edit1->hasFocus(); }))
        << "F11 puts the focus on the entry line";
}

TEST_F(QsoList, BackFromTheStationHistoryTheComboShowsNothingChosenButTheFilterStays) {
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        clickRow(list.DBGrid1, rowOf(list, "OH5EE"));
        choose(list.ComboBox1, "Saadut");
        ASSERT_EQ(shownCalls(list), (QStringList{"OH1AA", "OH5EE"}));
        // Row 1 of the filtered rows is OH5EE. It is clicked again so that the call expected in
        // the history does not depend on which row the filter left current.
        clickRow(list.DBGrid1, 1);
        QTest::mouseClick(list.Button3, Qt::LeftButton);
        ASSERT_TRUE(Qsotasemaan->isVisible());
        EXPECT_EQ(Qsotasemaan->call(), "OH5EE") << "the history of the list's selected QSO";
        Qsotasemaan->activateWindow();
        // Activation comes from the window system, so the test waits for it in both directions.
        // The list must really lose and regain it before the combos are checked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Qsotasemaan)) << "usable beside the list";
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        EXPECT_EQ(list.ComboBox1->currentText(), "Ei mitään");
        EXPECT_EQ(list.hakukentta->currentText(), "Kutsulla");
        EXPECT_EQ(shownCalls(list), (QStringList{"OH1AA", "OH5EE"})) << "the filter stays";
        EXPECT_EQ(list.windowTitle(), "QSO-lista, qsoja: 2");
        // "Sulje" closes both windows.
        QTest::mouseClick(list.Button2, Qt::LeftButton);
        EXPECT_FALSE(Qsotasemaan->isVisible());
    }));
    expectMainWindowAt(3, "OH4DD");
}

// The deleted QSO opened square KP21 on 144 MHz in contest 2: the next QSO there opens it now,
// and the totals are those that "Laske uudelleen" gives, while the list keeps its view.
TEST_F(QsoList, DeletingAQsoBringsItsOwnContestUpToDate) {
    // Table1 stays on contest 3 while a QSO of contest 2 is deleted, so the update must follow the
    // contest of the deleted row and not the current one.
    TKisadata& data = session.data();
    const auto contest2 = [&](const char* field) { return contestValue(session, 2, field); };
    // Contest 2 as logged: distances, marks and totals.
    data.Table1.locate("Kisanumero", 2.0);
    // The rows were written without distances and marks and with a made-up total. Computing
    // contest 2 first gives true values to compare with after the deletion.
    session.find<QAction>("Laskeuudelleen1")->trigger();
    ASSERT_EQ(stored(session, 2, 1, "Uusi").toString(), "N");
    ASSERT_TRUE(stored(session, 2, 3, "Uusi").isNull());
    // KP21 and KP30 make two squares; OH1AB has no locator and adds none.
    ASSERT_EQ(contest2("Ruutuja"), 2.0);
    const double pointsBefore = contest2("Points").toDouble();
    data.Table1.last();
    data.Table2.moveToRecNo(2);

    // The answers are used in order: the first Ctrl+Delete is refused, the second accepted.
    session.answers = {QMessageBox::No, QMessageBox::Yes};
    EXPECT_TRUE(inQsoList(session, [&](Tkusolista& list) {
        choose(list.ComboBox1, "Saadut");
        clickTitle(list.DBGrid1, 2);  // by time
        // Of the "S" rows OH5EE was worked at 08:00 and OH1AA at 18:10, so row 1 is the QSO to
        // delete.
        ASSERT_EQ(shownCalls(list), (QStringList{"OH5EE", "OH1AA"}));
        clickRow(list.DBGrid1, 1);
        ASSERT_EQ(data.Table2Kisanumero->asInteger(), 2);
        pressKey(list, Qt::Key_Delete, Qt::ControlModifier);  // No
        EXPECT_EQ(shownCalls(list).size(), 2);
        pressKey(list, Qt::Key_Delete, Qt::ControlModifier);  // Yes
        EXPECT_EQ(session.questions, (QStringList{"Poistetaanko QSO OH1AA 7.5.2024?",
                                                  "Poistetaanko QSO OH1AA 7.5.2024?"}));
        EXPECT_EQ(shownCalls(list), (QStringList{"OH5EE"})) << "the filter and the order stay";
        EXPECT_EQ(list.windowTitle(), "QSO-lista, qsoja: 1");
        EXPECT_EQ(data.Table1Kisanumero->asInteger(), 3) << "no other contest became current";
    }));
    expectMainWindowAt(3, "OH4DD");
    EXPECT_EQ(read(session, "SELECT count(*) FROM kisarivi.kisarivi WHERE Kisanumero = 2"), 3);
    EXPECT_EQ(stored(session, 2, 3, "Uusi").toString(), "N") << "OH3CC opens KP21 now";
    const QVariant squares = contest2("Ruutuja"), points = contest2("Points"),
                   total = contest2("Totalpoints"), best = contest2("Bestqrb");
    // Still two squares: OH3CC keeps KP21 and OH2BB keeps KP30. Only the points fall.
    EXPECT_EQ(squares, 2.0);
    EXPECT_LT(points.toDouble(), pointsBefore) << "the deleted QSO's points are gone";
    // Contest 3 was never computed in this test, so its written 222 would change if the deletion
    // had touched it.
    EXPECT_EQ(contestValue(session, 3, "Totalpoints"), 222.0) << "the other contest is left alone";

    // "Laske uudelleen" of that contest finds nothing to change.
    data.Table1.locate("Kisanumero", 2.0);
    EXPECT_EQ(data.Table1Totalpoints->asFloat(), total.toDouble()) << "the contest table shows it";
    // A full recalculation serves as the reference: whatever it changed would be something the
    // update after the deletion had left wrong.
    session.find<QAction>("Laskeuudelleen1")->trigger();
    EXPECT_EQ(contest2("Ruutuja"), squares);
    EXPECT_EQ(contest2("Points"), points);
    EXPECT_EQ(contest2("Totalpoints"), total);
    EXPECT_EQ(contest2("Bestqrb"), best);
    EXPECT_EQ(stored(session, 2, 3, "Uusi").toString(), "N");
}

}  // namespace
