/*
 * Checks the main window end to end: which contest it opens on, what the grid and caption show,
 * where the focus goes, which commands are enabled, and that edits reach the database files. A
 * test prepares a WorkDir first, because the contests must be in the files before a Session on
 * that directory starts the program. It then drives the real widgets with clicks and keys, and
 * reads the results from the widgets, from the program's tables or, once the session is gone, from
 * the files with sql(). Table-driven tests mostly build a fresh directory and session per case, so
 * that one case cannot colour the next.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include "app/idle_index_build.h"
#include "app_test.h"
#include "db/contest_index.h"

namespace {

using namespace app_test;

// Climbs from the focused widget to the nearest ancestor that has an object name, and gives an
// empty string when nothing has the focus or no ancestor is named.
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    // An editor inside a control counts as the control.
    while (w && w->objectName().isEmpty()) w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// Only the value "1" opens contest 2 with the focus in the grid; "2", "0" and a missing value all
// open contest 3 with the focus in the entry line.
TEST(MainWindow, OpensOnTheContestThatTheStartUpSwitchAsksFor) {
    struct Case {
        QVariant ant;
        int contest;
        QString focus;
    };
    // Contest 2 has the earliest date, 3 the highest number, 1 is the standard log.
    const Case cases[] = {
        {"1", 2, "DBGrid1"},
        {"2", 3, "Edit1"},
        {"0", 3, "Edit1"},
        {QVariant(), 3, "Edit1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ant.toString().toStdString());
        // Declared before the session, so it is destroyed after it and the directory outlives the
        // program that uses it.
        WorkDir dir;
        addThreeLogs(dir);
        setAnt(dir, c.ant);
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());

        EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), c.contest);
        EXPECT_EQ(session.data().Table1.indexName(), "") << "back in the primary order";
        EXPECT_EQ(focusName(), c.focus);
        const ctl::DBGrid* grid = session.find<ctl::DBGrid>("DBGrid1");
        // Contest 2 has three QSO rows in these logs and contest 3 has two.
        const int rows = c.contest == 2 ? 3 : 2;
        EXPECT_EQ(session.data().Table2.recordCount(), rows);
        if (c.focus == "DBGrid1") {
            EXPECT_EQ(session.data().Table2.recNo(), rows) << "on the last QSO row";
            // recNo() counts from one and the grid's rows from zero: with three rows the last QSO
            // is record 3 and grid row 2.
            EXPECT_EQ(grid->currentIndex().row(), rows - 1);
            EXPECT_EQ(grid->selectedField(), "Kutsu");
        }
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
}

// The contest's index is read on the window's idle turns after start and after a move to another
// contest, so that the first F2 does not wait for it.
TEST(MainWindow, ReadsTheContestsIndexOnItsIdleTurns) {
    WorkDir dir;
    addThreeLogs(dir);
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    TKisadata& data = session.data();
    auto* build = session.window().findChild<IdleIndexBuild*>();
    ASSERT_NE(build, nullptr);
    // Contest 3 comes first because the program opens on it, so the first round tests the start
    // and the second the move to contest 2.
    for (const int contest : {3, 2}) {
        SCOPED_TRACE(contest);
        if (contest != 3) {
            ASSERT_TRUE(data.Table1.locate("Kisanumero", double(contest)));
        }
        // Checked before any slice is read: the index must be out of date and a reading pending,
        // or the loop below would have nothing to do and the test would prove nothing. The slices
        // are called directly, so the result does not depend on when the event loop is idle.
        EXPECT_FALSE(data.contestIndex->current());
        ASSERT_TRUE(build->reading());
        while (build->reading()) build->readSlice();
        EXPECT_TRUE(data.contestIndex->current());
        // The row counts differ, 2 for contest 3 and 3 for contest 2, so an index left over from
        // the previous contest would fail here.
        EXPECT_EQ(data.contestIndex->rowCount(), data.Table2.recordCount());
    }
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

TEST(MainWindow, TheCaptionNamesTheContestAndItsDate) {
    struct Case {
        QVariant name;
        QString caption;
    };
    // The stored date 2024-05-07 is shown as 7.5.2024, without leading zeros. A null name adds no
    // text, but the spaces on both sides of it stay, hence two before the date.
    const Case cases[] = {
        {"Syysaktiivisuus", "Tuiskuri - Syysaktiivisuus 7.5.2024"},
        {QVariant(), "Tuiskuri -  7.5.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        WorkDir dir;
        addContest(dir, {2, "2024-05-07", c.name, "VHF-testi", "KP14RA", 0});
        Session session(dir);
        // start() instead of startAndShow(), so that the hook is in place before the window is
        // shown and the locator sent then is caught.
        ASSERT_TRUE(session.start());
        QStringList ownLocators;
        session.data().hooks.setOwnLocator = [&](const QString& l) { ownLocators << l; };
        session.window().show();
        session.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&session.window()));

        EXPECT_EQ(session.window().windowTitle(), c.caption);
        EXPECT_FALSE(ownLocators.isEmpty());
        // The expectation above does not stop the test, and last() must not be called on an empty
        // list.
        if (!ownLocators.isEmpty()) {
            EXPECT_EQ(ownLocators.last(), "KP14RA") << "the distance window gets the own locator";
        }
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
}

// Which of the grid's type-dependent columns show: 1 Band, 5 Utcloppu, 9 Ohc, 12 Qth, 13 Pist,
// 14 Band, 16 Huom.
std::vector<bool> typeColumns(const ctl::DBGrid& grid) {
    // The result follows the order of the positions listed here, not the grid's own numbering: a
    // VHF-testi grid showing 13 and 14 gives true in the fifth and sixth places.
    std::vector<bool> shown;
    for (const int pos : {1, 5, 9, 12, 13, 14, 16}) shown.push_back(grid.isColumnVisible(pos));
    return shown;
}

// The band shows at position 1 for the microwave types and at 14 for the others, never at both.
// Points are hidden and remarks shown only in the standard log, and only UHF-torstaitesti shows
// Ohc. Positions 5 and 12 are hidden in all these cases.
TEST(MainWindow, TheGridShowsTheColumnsOfTheContestType) {
    struct Case {
        QString type;
        std::vector<bool> shown;
    };
    //  band 1, utcloppu 5, ohc 9, qth 12, pist 13, band 14, huom 16
    const Case cases[] = {
        {"Vakioloki", {false, false, false, false, false, true, true}},
        {"Mikroaaltotesti", {true, false, false, false, true, false, false}},
        {"Gigatesti (2GHz-)", {true, false, false, false, true, false, false}},
        {"UHF-torstaitesti", {false, false, true, false, true, true, false}},
        {"VHF-testi", {false, false, false, false, true, true, false}},
        {"50 MHz testi", {false, false, false, false, true, true, false}},
        {"1,3 GHz-testi", {false, false, false, false, true, true, false}},
        {"UHF-testi", {false, false, false, false, true, true, false}},
        {"Gigakisa 10 GHz", {true, false, false, false, true, false, false}},
        {"Kerhotesti", {false, false, false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        WorkDir dir;
        addContest(dir, {2, "2024-05-07", c.type, c.type, "KP14RA", 1});
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")), c.shown);
    }
}

// The standard log's layout depends on where the operator came from. After Mikroaaltotesti the
// band stays at position 1, after VHF-testi at 14; points are hidden and remarks shown either way.
TEST(MainWindow, TheStandardLogKeepsTheBandWhereThePreviousTypeHadIt) {
    struct Case {
        QString previous;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"Mikroaaltotesti", {true, false, false, false, false, false, true}},
        {"VHF-testi", {false, false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous.toStdString());
        WorkDir dir;
        addContest(dir, {2, "2024-05-07", c.previous, c.previous, "KP14RA", 1});
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        session.data().Table1.first();  // to the standard log
        // Stops the case if the move did not land on the standard log, since the columns would
        // then be those of the previous type.
        ASSERT_EQ(session.find<QComboBox>("Kisatyyppi")->currentText(), "Vakioloki");
        EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")), c.shown);
        EXPECT_EQ(session.window().windowTitle(), "Tuiskuri - Vakioloki 1.1.1990");
    }
}

// The operator renames the contest in the header, then changes a report in the grid without
// pressing Enter, and ends the program: both edits are in the files afterwards.
TEST(MainWindow, EndingTheProgramStoresTheEditsInProgress) {
    struct Case {
        const char* how;
        std::function<void(Session&)> end;
    };
    const Case cases[] = {
        {"window closed", [](Session& s) { s.window().close(); }},
        {"menu Lopetus", [](Session& s) { s.find<QAction>("Lopetus1")->trigger(); }},
        {"toolbar Lopetus",
         [](Session& s) {
             QTest::mouseClick(s.find<QToolButton>("ToolButton10"), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        WorkDir dir;
        addThreeLogs(dir);
        {
            // The inner block ends the session before the files are read below, because the
            // running program holds them against other readers.
            Session session(dir);
            ASSERT_TRUE(session.startAndShow());
            bool done = false;
            // Queued so that the steps run inside exec(): a request to quit made before the loop
            // runs would have no effect. The captured references stay valid, as exec() returns
            // before these locals go out of scope.
            QTimer::singleShot(0, qApp, [&] {
                auto* name = session.find<QComboBox>("DBEdit2");
                QTest::mouseClick(name->lineEdit(), Qt::LeftButton);
                // Selects the whole old name, so the typed text replaces it instead of being added
                // to it.
                QTest::keyClick(name->lineEdit(), Qt::Key_A, Qt::ControlModifier);
                typeText("Kevätaktiivisuus");

                auto* grid = session.find<ctl::DBGrid>("DBGrid1");
                // Row 0 is QSO number 1 and column 8 its Rsts, the value read back from
                // kisarivi.db at the end. Clicking here also takes the focus from the name field
                // without Enter.
                const QModelIndex rsts = grid->model()->index(0, 8);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(rsts).center());
                typeText("57");  // the first key opens the cell's editor in place of its text
                // Called while the cell's editor is still open, so "57" has not yet been confirmed
                // by the operator.
                c.end(session);
                done = true;
            });
            QTimer hang;  // stops the loop if the program does not end
            hang.setSingleShot(true);
            // Exit code 99 makes the check for 0 below fail after 20 seconds, instead of leaving
            // the test run hanging.
            QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(99); });
            hang.start(20000);
            EXPECT_EQ(QApplication::exec(), 0) << "the program ends";
            // Shows that the queued steps ran to their end and that the loop did not stop before
            // them.
            EXPECT_TRUE(done);
            EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
        }
        EXPECT_EQ(
            sql(dir.path("kisa.db"), "SELECT Kisanimi FROM kisa WHERE Kisanumero = 3").toString(),
            "Kevätaktiivisuus");
        EXPECT_EQ(sql(dir.path("kisarivi.db"),
                      "SELECT Rsts FROM kisarivi WHERE Kisanumero = 3 AND Kusonumero = 1")
                      .toString(),
                  "57");
    }
}

TEST(MainWindow, F11ReturnsToTheEntryLine) {
    struct Case {
        const char* from;
        std::function<void(Session&)> go;
    };
    const Case cases[] = {
        {"grid", [](Session& s) { s.find<QWidget>("DBGrid1")->setFocus(); }},
        {"grid cell being edited",
         [](Session& s) {
             auto* grid = s.find<ctl::DBGrid>("DBGrid1");
             grid->setFocus();
             grid->selectColumn(grid->columnPosition("Kutsu"));
             QTest::keyClick(grid, Qt::Key_O);
             // A failed ASSERT in a lambda leaves only the lambda, not the test; the case would go
             // on and still be reported as failed.
             ASSERT_TRUE(grid->isEditing());
         }},
        {"contest name", [](Session& s) { s.find<QComboBox>("DBEdit2")->lineEdit()->setFocus(); }},
        {"own locator", [](Session& s) { s.find<QWidget>("DBEdit12")->setFocus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        WorkDir dir;
        addThreeLogs(dir);
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        c.go(session);
        // Without this, a case whose focus never left the entry line would pass with F11 doing
        // nothing.
        ASSERT_NE(focusName(), "Edit1");
        // Sent to whatever holds the focus, such as the open cell editor, since that widget sees
        // the key first and could swallow it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        EXPECT_EQ(focusName(), "Edit1");
    }
}

TEST(MainWindow, TheEntryLineTakesUpperCaseTextThatTheLogFilesCanHold) {
    struct Case {
        QString typed, shown;
    };
    // The third case drops ω and ✓ but keeps €, which Latin-1 lacks, so the accepted set is wider
    // than Latin-1. The letters ö and ä must be raised to capitals too.
    const Case cases[] = {
        {"oh9qzx kp14ra 599s 599 640o", "OH9QZX KP14RA 599S 599 640O"},
        {"öljy äes", "ÖLJY ÄES"},
        {"oh1€ω✓", "OH1€"},
    };
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    auto* entry = session.find<QLineEdit>("Edit1");
    for (const Case& c : cases) {
        entry->clear();
        entry->setFocus();
        typeText(c.typed);
        EXPECT_EQ(entry->text(), c.shown);
    }
}

// Nothing pretends to work: only the commands that exist can be chosen.
TEST(MainWindow, OnlyTheFinishedCommandsCanBeChosen) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    QStringList live;
    for (const QAction* action : session.window().findChildren<QAction*>()) {
        // Leaves out submenu headings, separators and unnamed actions, which are not commands that
        // could be listed by name.
        if (action->menu() || action->isSeparator() || action->objectName().isEmpty()) continue;
        if (action->isEnabled()) live << action->objectName();
    }
    for (const QToolButton* button :
         session.find<QWidget>("ToolBar1")->findChildren<QToolButton*>()) {
        if (button->objectName().startsWith("ToolButton") && button->isEnabled()) {
            live << button->objectName();
        }
    }
    live.sort();
    // The comparison is exact in both directions: a command that becomes enabled must be added
    // here, and one that is disabled must be removed.
    QStringList finished{"Asemantiedot1",
                         "Etsikilpailulistasta1",
                         "LOGdump1",
                         "Laskeuudelleen1",
                         "LataaEDItiedosto1",
                         "Liskilpailu1",
                         "Lokaattorikartta1",
                         "Lokaattorilaskennat1",
                         "Lopetus1",
                         "MuodostaIDEfile1",
                         "OHAVHF1442",
                         "OHAVHF2",
                         "OHAVHF4321",
                         "Poista1",
                         "Poista2",
                         "Poistakilpailu1",
                         "QSOtarratkaikillekaikistakisoista1",
                         "QSOtarratkaikilletstkisasta1",
                         "QSOtarratluvatuillekaikistakisoista1",
                         "QSOtarrojentulostus1",
                         "Suomenkunnat1",
                         "Suunta1",
                         "Tietojaohjelmasta1",
                         "Tietokantojentyhjennys1",
                         "ToolButton1",
                         "ToolButton10",
                         "ToolButton11",
                         "ToolButton12",
                         "ToolButton13",
                         "ToolButton14",
                         "ToolButton2",
                         "ToolButton3",
                         "ToolButton4",
                         "ToolButton5",
                         "ToolButton6",
                         "ToolButton7",
                         "ToolButton8",
                         "Tulostus1",
                         "UTCkello1",
                         "Voicebug",
                         "Workitutruudutlista1"};
    // The QSO list, the station history, the statistics and the charts.
    finished << "Kaaviot1"
             << "QSOlista1"
             << "QSOtasemaan1"
             << "Tilastoa1"
             << "ToolButton9";
    // The help.
    finished << "Tuiskuriohje1";
    // Sorted again because names were appended after the first list; both lists need the same
    // order to compare equal.
    finished.sort();
    EXPECT_EQ(live, finished);
}

// Counts fully opaque pixels only, so softened edges do not count. A picture that failed to load
// has no pixels and gives 0.
int opaquePixels(const QPixmap& picture) {
    const QImage image = picture.toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255;
    }
    return opaque;
}

// Each button's picture is drawn from the program's own files, in both of its sizes; one that
// did not load would leave the button blank.
TEST(MainWindow, EveryToolbarButtonShowsItsPicture) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.start());
    int buttons = 0;
    for (const QToolButton* button : session.window().ToolBar1->findChildren<QToolButton*>()) {
        if (!button->objectName().startsWith("ToolButton")) continue;
        SCOPED_TRACE(button->objectName().toStdString());
        ++buttons;
        for (const int size : {16, 32}) {
            // The ratio 1.0 keeps the pixmap at the requested number of pixels on a high-density
            // screen as well.
            const QPixmap picture = button->icon().pixmap(QSize(size, size), 1.0);
            // An icon may return a smaller pixmap than asked for but does not enlarge one, so this
            // fails when the 32-pixel picture is missing.
            ASSERT_EQ(picture.size(), QSize(size, size));
            // More than a tenth must be opaque; in whole numbers that is over 25 of 256 pixels at
            // size 16 and over 102 of 1024 at size 32.
            EXPECT_GT(opaquePixels(picture), size * size / 10);
        }
    }
    // Keeps the test from passing when the search finds no buttons and the loop checks nothing.
    EXPECT_EQ(buttons, 14);
}

// The settings, the municipality register and the about window open from the menu; the modal
// ones are closed again as soon as they show.
TEST(MainWindow, SettingsMunicipalitiesAndAboutOpenFromTheMenu) {
    WorkDir dir;
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    // Each pair is the menu action's object name and the object name of the window it should open.
    const std::pair<const char*, const char*> items[] = {
        {"Asemantiedot1", "Asematiedot"},
        {"Suomenkunnat1", "kuntarek"},
        {"Tietojaohjelmasta1", "About"},
    };
    for (const auto& [item, form] : items) {
        QWidget* shown = nullptr;
        // Queued before the trigger because a modal window keeps trigger() from returning until it
        // closes; the timer then fires in that window's own event loop and closes it. The form
        // name is captured by copy, while the result comes back through the reference.
        QTimer::singleShot(0, [&shown, form = QString(form)] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == form && w->isVisible()) shown = w;
            }
            if (shown) shown->close();
        });
        session.find<QAction>(item)->trigger();
        // For a window that is not modal, trigger() returns at once and the queued check gets its
        // turn here.
        QApplication::processEvents();
        // The pointer is only compared with null, since the window may no longer exist after being
        // closed.
        EXPECT_NE(shown, nullptr) << item;
    }
}

}  // namespace
