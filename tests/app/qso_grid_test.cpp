// The main window's QSO grid: Enter-key navigation, the locator cell, the OHC column and
// deleting a QSO.

#include <QCheckBox>

#include "logging_window.h"

namespace {

using namespace app_test;

// Looks the grid up through the session, so the window must have been started first with start()
// or startProgram().
ctl::DBGrid* gridOf(const LoggingWindow& w) {
    return w.session->find<ctl::DBGrid>("DBGrid1");
}

// A fresh window is started per case, because the Reaali setting and an appended row would
// otherwise carry over into the next case.
TEST(QsoGrid, EnterMovesOnAsTheOperatorFillsAQso) {
    struct Case {
        const char* what;
        bool reaali;
        // Grid rows count from 0, while recNo() and the numbers passed to stored() count from 1:
        // row 1 here is record 2.
        int row;
        const char* from;
        int toRow;
        QString to;
        // True when Enter has to open a row that did not exist: with three QSOs that is row 3, the
        // fourth.
        bool appended;
    };
    // Three rows; Band is not shown in a VHF contest, so Kutsu follows Nro.
    const Case cases[] = {
        {"call to reports in real time", true, 1, "Kutsu", 1, "Rsta", false},
        {"call to date otherwise", false, 1, "Kutsu", 1, "Pvm", false},
        {"other columns to the next", true, 1, "Rsta", 1, "Rsts", false},
        {"locator to the next row's call", true, 0, "Qra", 1, "Kutsu", false},
        {"locator of the last row to a new row", true, 2, "Qra", 3, "Kutsu", true},
        {"the same without real time", false, 2, "Qra", 3, "Kutsu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoggingWindow w;
        w.start("VHF-testi", "SSB", 3);
        w.session->find<QCheckBox>("Reaali")->setChecked(c.reaali);
        ctl::DBGrid* grid = gridOf(w);
        clickCell(w, c.row, c.from);
        // Stops here if the click missed its cell, since the Enter below would then be judged from
        // the wrong column.
        ASSERT_EQ(grid->selectedField(), c.from);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->selectedField(), c.to);
        EXPECT_EQ(grid->currentIndex().row(), c.toRow);
        // The record number is compared for existing rows only; an appended row is still an
        // unposted insert, as the state check below shows.
        if (!c.appended) {
            EXPECT_EQ(w.data().Table2.recNo(), c.toRow + 1);
        }
        EXPECT_EQ(w.data().Table2.state(), c.appended ? tbl::State::Insert : tbl::State::Browse);
        EXPECT_EQ(grid->model()->rowCount(), c.appended ? 4 : 3);
        // Enter moves the selection without opening the editor of the cell it reaches.
        EXPECT_FALSE(grid->isEditing());
        w.expectNoErrors();
    }
}

// A QSO typed into a new row of the grid, the reports reached with Enter.
TEST(QsoGrid, ACallTypedIntoANewRowIsWrittenByEnter) {
    LoggingWindow w;
    w.start("VHF-testi", "SSB", 1);
    ctl::DBGrid* grid = gridOf(w);
    // The only row is also the last, so Enter on its locator opens a new row at Kutsu and the
    // typing lands there.
    clickCell(w, 0, "Qra");
    QTest::keyClick(grid, Qt::Key_Return);
    typeText("oh7xx");
    // Typing has opened the cell's editor, which holds the focus, so Enter goes to the focus
    // widget rather than to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->selectedField(), "Rsta");
    typeText("57");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->selectedField(), "Rsts");
    QTest::keyClick(grid, Qt::Key_Up);  // stores the row
    // Typed as oh7xx, stored in capitals.
    EXPECT_EQ(w.stored("Kutsu", 2), "OH7XX");
    EXPECT_EQ(w.stored("Rsta", 2), "57");
    // The date was never typed: the program filled it in.
    EXPECT_EQ(w.stored("Pvm", 2), kStoredDate) << "real-time entry";
    w.expectNoErrors();
}

// The window's options reach the rules of a row typed into the grid.
TEST(QsoGrid, TheOptionsActOnANewRowTypedIntoTheGrid) {
    struct Case {
        bool viisysi, qrahaku;
        // What the new row should get: `reports` in both report fields, `proposed` in the locator
        // echo Edit9.
        QString reports, proposed;
    };
    // The options are set opposite to each other, so each case shows one taking effect and the
    // other staying out.
    const Case cases[] = {
        {false, true, "", "KP11AA"},
        {true, false, "59", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reports.toStdString() + " " + c.proposed.toStdString());
        LoggingWindow w;
        // The earlier contest holds the QSO with OH7XX that KP11AA can be proposed from; the later
        // one has a different contest number.
        addContest(w.dir, {2, "2024-04-06", "VHF-testi", "VHF-testi", "KP20LE", 0});
        addQso(w.dir, {2, 1, "OH7XX", "KP11AA"});
        addContest(w.dir, {3, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 1});
        w.startProgram();
        w.session->find<QCheckBox>("viisysi")->setChecked(c.viisysi);
        w.session->find<QCheckBox>("qrahaku")->setChecked(c.qrahaku);
        clickCell(w, 0, "Qra");
        QTest::keyClick(gridOf(w), Qt::Key_Return);
        typeText("oh7xx");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Read from the table's fields and not with stored(), because the new row has not been
        // left and so is not posted yet.
        EXPECT_EQ(w.data().Table2Rsta->asString(), c.reports);
        EXPECT_EQ(w.data().Table2Rsts->asString(), c.reports);
        EXPECT_EQ(w.text("Edit9"), c.proposed);
        EXPECT_EQ(w.text("Edit11").isEmpty(), c.proposed.isEmpty()) << "with its distance";
        w.expectNoErrors();
    }
}

// A new grid row that nobody typed into is not stored by logging from the entry line either.
TEST(QsoGrid, LoggingLeavesAnUntouchedNewRowUnstored) {
    LoggingWindow w;
    w.start("VHF-testi", "SSB", 1);
    clickCell(w, 0, "Qra");
    QTest::keyClick(gridOf(w), Qt::Key_Return);
    // Without a pending insert the rest would pass without testing anything.
    ASSERT_EQ(w.data().Table2.state(), tbl::State::Insert);
    w.press(Qt::Key_F11);
    w.log("OH9QZX KP14RA");
    // One QSO from the start plus the logged one; a stored blank row would make it three.
    EXPECT_EQ(w.storedRows(), 2);
    EXPECT_EQ(w.stored("Kutsu", 2), "OH9QZX");
    EXPECT_EQ(gridOf(w)->model()->rowCount(), 2);
    w.expectNoErrors();
}

TEST(QsoGrid, OnlyTheThursdayUhfContestTakesMunicipalitiesInTheGrid) {
    struct Case {
        QString type;
        bool editable;
    };
    const Case cases[] = {
        {"UHF-torstaitesti", true}, {"UHF-testi", false},    {"VHF-testi", false},
        {"Vakioloki", false},       {"50 MHz testi", false}, {"Mikroaaltotesti", false},
        {"Kerhotesti", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        LoggingWindow w;
        w.start(c.type, "SSB", 2);
        ctl::DBGrid* grid = gridOf(w);
        // Found by name, as the columns shown depend on the contest type.
        const int ohc = grid->columnPosition("Ohc");
        EXPECT_EQ(grid->isColumnEditable(ohc), c.editable);
        if (!c.editable) continue;
        clickCell(w, 0, "Ohc");
        typeText("91");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid->selectedField(), "Qra");
        // Leaving the row posts it, so the value can then be read back from storage.
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(w.stored("Ohc", 1), 91.0);
        w.expectNoErrors();
    }
}

TEST(QsoGrid, ClickingALocatorShowsItsDistanceInTheEchoes) {
    LoggingWindow w;
    // The station's own locator is KP20LE, so the second QSO, in the same square, must give
    // distance 0.
    addContest(w.dir, {2, "2024-05-11", "VHF-testi", "VHF-testi", "KP20LE", 0});
    addQso(w.dir, {2, 1, "OH9QZX", "KP14RA"});
    addQso(w.dir, {2, 2, "OH1AA", "KP20LE"});
    w.startProgram();
    clickCell(w, 0, "Qra");
    EXPECT_EQ(w.text("Edit9"), "KP14RA");
    EXPECT_EQ(w.text("Edit11"), "433");
    // This row's locator differs from the one echoed, so an unchanged KP14RA proves that a click
    // on the call was ignored.
    clickCell(w, 1, "Kutsu");
    EXPECT_EQ(w.text("Edit9"), "KP14RA") << "only the locator column";
    clickCell(w, 1, "Qra");
    EXPECT_EQ(w.text("Edit9"), "KP20LE");
    EXPECT_EQ(w.text("Edit11"), "0");
    w.expectNoErrors();
}

TEST(QsoGrid, AQsoIsDeletedOnlyWhenTheOperatorSaysYes) {
    struct Case {
        const char* command;
        QMessageBox::StandardButton answer;
        QStringList callsLeft;
    };
    const Case cases[] = {
        {"Poista2", QMessageBox::Yes, {"OH1AA", "OH3AA"}},
        {"Poista2", QMessageBox::No, {"OH1AA", "OH2AA", "OH3AA"}},
        {"Poista1", QMessageBox::Yes, {"OH1AA", "OH3AA"}},
        {"Poista1", QMessageBox::No, {"OH1AA", "OH2AA", "OH3AA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.answer == QMessageBox::Yes ? " yes" : " no"));
        LoggingWindow w;
        w.start("VHF-testi", "SSB", 3);
        // Row 1 is the second QSO, OH2AA; a Yes must leave its neighbours on both sides.
        clickCell(w, 1, "Rsta");
        // Set before the command is triggered, because the question is asked and answered while
        // trigger() runs.
        w.session->answers = {c.answer};
        w.session->find<QAction>(c.command)->trigger();
        EXPECT_EQ(w.session->questions,
                  QStringList{"Poistetaan QSO OH2AA 11.5.2024, oletko varma?"});
        QStringList calls;
        // Goes through all three original numbers: one that no longer exists gives an invalid
        // value and is skipped, so the list holds just the calls left.
        for (int row = 1; row <= 3; ++row) {
            const QVariant call = w.stored("Kutsu", row);
            if (call.isValid()) calls << call.toString();
        }
        EXPECT_EQ(calls, c.callsLeft);
        w.expectNoErrors();
    }
}

}  // namespace
