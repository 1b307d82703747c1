// The locator map window as the operator uses it: opened from the main window's menu on the
// current contest, redrawn from its combo box, its list, count, tooltip and saved picture.

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>

#include "map_test.h"
#include "platform/controls/db_grid.h"

namespace {

using locmap::kLime;
using locmap::kYellow;
using map_test::addQsos;
using map_test::cellsOf;

// RGB32 pixels read back with full alpha, so they compare equal to opaque constants such as
// kYellow. Image2 is the grid layer alone; the overlay with its labels lies on Image1 and cannot
// hide a cell's colour here.
QImage gridShown() {
    return Form1->Image2->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Keeps the list's own order and its repeats, so a comparison with the result also checks how
// often a square is listed.
QStringList listed() {
    QStringList items;
    for (int i = 0; i < Form1->ListBox1->count(); ++i) items << Form1->ListBox1->item(i)->text();
    return items;
}

// Picks an item from the combo box's list with the mouse.
void choose(int index) {
    // The popup must be on the screen before the item's rectangle is asked for and clicked. A
    // failed ASSERT here leaves only this function: the caller carries on with the old choice.
    QComboBox* combo = Form1->ComboBox1;
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // widget around it.
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_FALSE(list->window()->isVisible()) << "the list closes";
    EXPECT_EQ(combo->currentIndex(), index);
}

// Contest 3 is the current one and gets its QSOs from each test; contest 2 always has the same
// three. A map that spans contests therefore shows more than the test's own rows.
class MapWindow : public ::testing::Test {
  protected:
    // Writes the tables before start() opens the program on them. Contest 2's rows put KP30
    // (satellite), KP14 and JO65 on every map of all QSOs: with KP20 alone in contest 3, that map
    // counts 4 squares.
    void SetUp() override {
        app_test::addContest(dir, {2, "2024-06-04", "UHF-testi", "UHF-testi", "KP20LE", 0});
        app_test::addContest(dir, {3, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
        addQsos(dir, {
                         {2, 1, "KP30AA", 433, "SAT"},
                         {2, 2, "KP14AA", 433},
                         {2, 3, "JO65HP", 5670},
                     });
    }
    // An error message that a test leaves in the session fails it. A test that expects one has to
    // take it out of the list, as the saving test does with takeFirst().
    void TearDown() override {
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    // Starts the program on contest 3, the newest.
    void start() { ASSERT_TRUE(session.startAndShow()); }

    // "Toiminnot" > "Lokaattorikartta"; `whileShown` runs while the window is shown modally,
    // then "Sulje" closes it, unless `whileShown` did.
    void openFromMenu(const std::function<void()>& whileShown) {
        // The timer is set before the menu action is triggered, because trigger() does not return
        // until the modal window has closed. The window's own event loop fires the timer, so
        // `whileShown` runs inside trigger() and the captured locals are still alive.
        bool ran = false;
        QTimer::singleShot(0, Form1, [&] {
            ran = true;
            EXPECT_EQ(QApplication::activeModalWidget(), Form1) << "modal";
            whileShown();
            if (Form1->isVisible()) QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        });
        session.find<QAction>("Lokaattorikartta1")->trigger();
        EXPECT_TRUE(ran) << "the window was not shown modally";
        EXPECT_FALSE(Form1->isVisible());
    }

    // The main grid shows the current contest's rows in number order.
    void expectNormalView(int rows) {
        // Drawing a map may read other contests' rows, so this checks that the main window's table
        // is as before: linked to its contest by Kisanumero, unfiltered, standing on contest 3 and
        // with just that contest's rows in the grid. Tests call it while the map is open, and one
        // calls it after closing too.
        TKisadata& data = session.data();
        EXPECT_EQ(data.Table2.masterFields(), "Kisanumero");
        EXPECT_FALSE(data.Table2.filtered());
        EXPECT_EQ(session.find<ctl::DBGrid>("DBGrid1")->model()->rowCount(), rows);
        EXPECT_EQ(data.Table2Kisanumero->asString(), "3");
    }

    // Declared before the session, which is built on this directory and must be destroyed before
    // it.
    WorkDir dir;
    app_test::Session session{dir};
};

TEST_F(MapWindow, HasItsControlsAndThirteenChoicesInOrder) {
    start();
    EXPECT_EQ(Form1->objectName(), "Form1");
    EXPECT_EQ(Form1->size(), QSize(640, 480));
    EXPECT_TRUE(Form1->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(Form1->findChild<QLabel*>("Label1")->text(), "Kartan ulkopuoliset ruudut:");
    EXPECT_EQ(Form1->findChild<QLabel*>("Label3")->text(), "Näytä ruudut:");
    EXPECT_EQ(Form1->Label2->font().pixelSize(), 19);
    EXPECT_EQ(Form1->Button1->text(), "Sulje");
    EXPECT_EQ(Form1->Button2->text(), "Tallenna kuva");
    EXPECT_EQ(Form1->Image2->parentWidget(), Form1->ScrollBox1->widget());
    // Both layers share the scroll box's widget as parent, so they scroll together and the overlay
    // stays in line with the cells.
    EXPECT_EQ(Form1->Image1->parentWidget(), Form1->ScrollBox1->widget());
    // The pictures are laid on the layers when the map is first shown.
    openFromMenu([] {});
    EXPECT_EQ(Form1->Image2->pixmap().size(), QSize(600, 600));
    QStringList items;
    // The other tests pick items by their place in this order: 0 is all QSOs, 1 the active
    // contest, 2 the satellites, 3 to 11 the bands and 12 the blank item.
    for (int i = 0; i < Form1->ComboBox1->count(); ++i) items << Form1->ComboBox1->itemText(i);
    EXPECT_EQ(items, (QStringList{"Kaikki QSOt", "Aktiivinen kilpailu", "Satelliitti", "50 MHz",
                                  "144 MHz", "433 MHz", "1296 MHz", "2300 MHz", "3400 MHz",
                                  "5796 MHz", "10000 MHz", "24000 MHz", " "}));
}

// A contest whose squares are all on the map: nothing listed, and as many yellow cells as the
// count says.
TEST_F(MapWindow, TheMenuShowsTheCurrentContestModally) {
    // Five rows make three squares: the two KP20 locators share a cell and the row without a
    // locator counts nowhere. The satellite QSO in KP14 is yellow like the rest, since a contest's
    // map does not set satellites apart.
    addQsos(dir, {{3, 1, "KP20LE"},
                  {3, 2, "KP20AA"},
                  {3, 3, "KP14RA", 144, "Sat"},
                  {3, 4, "JO89XX"},
                  {3, 5, ""}});
    start();
    // Moves the combo off the active contest first, so that index 1 below shows that opening the
    // window chose it.
    Form1->ComboBox1->setCurrentIndex(0);
    openFromMenu([&] {
        EXPECT_EQ(Form1->windowTitle(), "Lokaattorikartta - VHF-testi 7.5.2024");
        EXPECT_EQ(Form1->ComboBox1->currentIndex(), 1);
        EXPECT_EQ(listed(), QStringList{});
        EXPECT_EQ(Form1->Label2->text(), "3 ruutua");
        EXPECT_EQ(cellsOf(gridShown(), kYellow), (QStringList{"JO89", "KP14", "KP20"}));
        EXPECT_EQ(cellsOf(gridShown(), kLime), QStringList{});
        expectNormalView(5);
    });
    // Checked again after closing, since leaving the window must not disturb the main grid either.
    expectNormalView(5);
}

TEST_F(MapWindow, ThreeQsosInASquareOutsideTheMapAreListedThriceAndCountedOnce) {
    // The list takes one line for each QSO outside the map, while the count takes each square
    // once, on the map or off it: KP20 and IO91 make 2.
    addQsos(dir, {{3, 1, "KP20LE"}, {3, 2, "IO91AA"}, {3, 3, "IO91WV"}, {3, 4, "IO91XX"}});
    start();
    openFromMenu([&] {
        EXPECT_EQ(listed(), (QStringList{"IO91", "IO91", "IO91"}));
        EXPECT_EQ(Form1->Label2->text(), "2 ruutua");
        EXPECT_EQ(cellsOf(gridShown(), kYellow), QStringList{"KP20"});
    });
}

TEST_F(MapWindow, TheSatelliteCellsAreGoneAfterTheActiveContest) {
    // KP01 is written "Sat" here and KP30 "SAT" in contest 2. Both must turn lime, so the
    // satellite map ignores letter case and spans contests.
    addQsos(dir, {{3, 1, "KP20LE"}, {3, 2, "KP01AA", 144, "Sat"}});
    start();
    openFromMenu([&] {
        choose(2);
        EXPECT_EQ(Form1->windowTitle(), "Lokaattorikartta - Satelliittiyhteydet");
        EXPECT_EQ(cellsOf(gridShown(), kLime), (QStringList{"KP01", "KP30"}));
        EXPECT_EQ(cellsOf(gridShown(), kYellow), QStringList{});
        EXPECT_EQ(Form1->Label2->text(), "2 ruutua");
        expectNormalView(2);

        // The same KP01 row that was lime is now yellow, and KP30 of contest 2 is gone. Each
        // drawing has to clear the cells of the one before it, in both colours.
        choose(1);
        EXPECT_EQ(Form1->windowTitle(), "Lokaattorikartta - VHF-testi 7.5.2024");
        EXPECT_EQ(cellsOf(gridShown(), kLime), QStringList{});
        EXPECT_EQ(cellsOf(gridShown(), kYellow), (QStringList{"KP01", "KP20"}));
        // A new choice redraws the window already open. Showing it modally again from the combo
        // box would nest a second event loop inside the first.
        EXPECT_TRUE(Form1->isVisible()) << "redrawn in place";
        EXPECT_EQ(QApplication::activeModalWidget(), Form1) << "no second showing";
    });
}

TEST_F(MapWindow, AllQsosRightAfterOpeningShowsEveryContest) {
    // KP14 is worked in both contests and counts once: KP20 and KP14 from here with KP30, KP14 and
    // JO65 from contest 2 make 4 squares. KP30 is the only satellite QSO, so it alone is lime.
    addQsos(dir, {{3, 1, "KP20LE"}, {3, 2, "KP14RA"}});
    start();
    openFromMenu([&] {
        choose(0);
        EXPECT_EQ(Form1->windowTitle(), "Lokaattorikartta - kaikki QSOt");
        EXPECT_EQ(cellsOf(gridShown(), kYellow), (QStringList{"JO65", "KP14", "KP20"}));
        EXPECT_EQ(cellsOf(gridShown(), kLime), QStringList{"KP30"});
        EXPECT_EQ(Form1->Label2->text(), "4 ruutua");
        expectNormalView(2);
    });
}

// Each band item draws its band's QSOs of every contest, and a band map also lists the short
// locators outside the map.
TEST_F(MapWindow, TheBandItemsDrawTheirBandAndListShortLocators) {
    addQsos(dir, {{3, 1, "KP20LE"}, {3, 2, "IO91"}, {3, 3, "KP1"}, {3, 4, "IO91AA", 433}});
    start();
    // One choice of the combo box and all that the window must show for it. `caption` is the title
    // after the common beginning, and `outside` is the list box from top to bottom.
    struct Case {
        int item;
        QString caption;
        QStringList yellow, lime, outside;
        QString count;
    };
    // The count takes in short locators even where the list leaves them out. The contest's map
    // counts KP20, IO91 and KP1 as 3 but lists IO91 once, for IO91AA; the 144 MHz map lists IO91
    // and KP1 themselves. On the 433 MHz map the satellite QSO in KP30 is yellow, as lime belongs
    // to the satellite map and the map of all QSOs.
    const Case cases[] = {
        {4, "144 MHz", {"KP20"}, {}, {"IO91", "KP1"}, "3 ruutua"},
        {5, "433 MHz", {"KP14", "KP30"}, {}, {"IO91"}, "3 ruutua"},
        {9, "5670 MHz", {"JO65"}, {}, {}, "1 ruutua"},
        {3, "50 MHz", {}, {}, {}, "0 ruutua"},
        {6, "1296 MHz", {}, {}, {}, "0 ruutua"},
        {7, "2300 MHz", {}, {}, {}, "0 ruutua"},
        {8, "3400 MHz", {}, {}, {}, "0 ruutua"},
        {10, "10 000 MHz", {}, {}, {}, "0 ruutua"},
        {11, "24 000 MHz", {}, {}, {}, "0 ruutua"},
        {1, "VHF-testi 7.5.2024", {"KP20"}, {}, {"IO91"}, "3 ruutua"},
        {0, "kaikki QSOt", {"JO65", "KP14", "KP20"}, {"KP30"}, {"IO91"}, "6 ruutua"},
    };
    // Read before any band is chosen, to compare at the end: drawing a band's map must leave the
    // band kept for the QSO rules alone.
    const QString rulesBand = session.data().params.hakuBand;
    openFromMenu([&] {
        // The cases run in one showing of the window, so a cell, list line or count left over from
        // one choice would fail the next. The empty bands after 5670 MHz check that JO65 is wiped.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.item);
            choose(c.item);
            EXPECT_EQ(Form1->windowTitle(), "Lokaattorikartta - " + c.caption);
            EXPECT_EQ(cellsOf(gridShown(), kYellow), c.yellow);
            EXPECT_EQ(cellsOf(gridShown(), kLime), c.lime);
            EXPECT_EQ(listed(), c.outside);
            EXPECT_EQ(Form1->Label2->text(), c.count);
            expectNormalView(4);
        }
        // The last item draws nothing.
        choose(12);
        // The title and count are still those of the last case, the map of all QSOs, so that case
        // has to stay at the end of the table.
        EXPECT_EQ(Form1->windowTitle(), "Lokaattorikartta - kaikki QSOt");
        EXPECT_EQ(Form1->Label2->text(), "6 ruutua");
    });
    EXPECT_EQ(session.data().params.hakuBand, rulesBand) << "the band of the QSO rules";
}

// Showing the window puts the combo on "Aktiivinen kilpailu" and draws nothing.
TEST_F(MapWindow, ShowingTheWindowChoosesTheActiveContestWithoutDrawing) {
    addQsos(dir, {{3, 1, "KP20LE"}});
    start();
    // Leaves a drawing that differs from the contest's own: 4 squares over all contests, where
    // contest 3 has only KP20. A redraw on showing would change the count and the title.
    openFromMenu([&] { choose(0); });
    ASSERT_EQ(Form1->Label2->text(), "4 ruutua");
    // Shown directly and not through the menu, so nothing but the showing itself can move the
    // combo or draw.
    Form1->show();
    EXPECT_EQ(Form1->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Form1->Label2->text(), "4 ruutua");
    EXPECT_EQ(Form1->windowTitle(), "Lokaattorikartta - kaikki QSOt");
    Form1->close();
}

TEST_F(MapWindow, TheTooltipNamesTheSquareUnderThePointerAndItsQsos) {
    addQsos(dir, {{3, 1, "KP20LE"}, {3, 2, "KP20AA"}, {3, 3, "KP20XX"}});
    start();
    openFromMenu([&] {
        QWidget* map = Form1->ScrollBox1->widget();
        // Sends the help event straight to the map widget, which answers at once without the delay
        // of a resting pointer. Gives an empty string when no tooltip is visible.
        const auto tipAt = [map](QPoint pixel) {
            QHelpEvent help(QEvent::ToolTip, pixel, map->mapToGlobal(pixel));
            QApplication::sendEvent(map, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        EXPECT_EQ(tipAt({375, 345}), "KP20: 3 QSO");
        // Column 360 is the first of KP20 and column 359 still belongs to KP10 on its west side,
        // which pins the rounding from pixel to square at the cell's edge.
        EXPECT_EQ(tipAt({360, 330}), "KP20: 3 QSO") << "the cell's top left pixel";
        EXPECT_EQ(tipAt({359, 330}), "KP10: 0 QSO");
        EXPECT_EQ(tipAt({5, 5}), "JQ01: 0 QSO");
        choose(2);
        // The counts follow the drawing: after the satellite choice KP20 has none of its three
        // QSOs left, while KP30 gains contest 2's one.
        EXPECT_EQ(tipAt({375, 345}), "KP20: 0 QSO") << "the QSOs of the drawing shown";
        EXPECT_EQ(tipAt({405, 345}), "KP30: 1 QSO");
    });
}

// Presses Yes in the question that the save dialog asks before it names an existing file.
void answerReplaceQuestion() {
    // Looks every 10 ms and sets itself again until the active modal window is a message box; the
    // save dialog is still the active one at first.
    QTimer::singleShot(10, [] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!question) {
            answerReplaceQuestion();
            return;
        }
        QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    });
}

// Answers the save dialog with the name, once it shows; the dialog opens in the working
// directory.
void typeIntoSaveDialog(const QString& name, bool exists = false) {
    // Captures by value, because the function has returned long before the timer fires. Until a
    // file dialog is the active modal window, it sets itself again with the same arguments.
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            typeIntoSaveDialog(name, exists);
            return;
        }
        // These are the object names that Qt's own file dialog gives its widgets, so the dialog
        // shown must be Qt's and not the desktop's.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->clear();
        QTest::keyClicks(edit, name);
        // Has to be set before Save is clicked: the question runs its own event loop inside that
        // click, and nothing after it runs until the question is answered.
        if (exists) answerReplaceQuestion();
        const auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The saved picture is the overlay drawn on the grid, as the window shows them.
TEST_F(MapWindow, TheMapIsSavedAsAPngPictureButNeverOverATableFile) {
    addQsos(dir, {{3, 1, "KP20LE"}});
    start();
    const QByteArray table = bytesOf(dir.path("kisa.db"));
    openFromMenu([&] {
        // The answer is set up before the button is clicked, since the click does not return while
        // the dialog is open. The name is typed without an ending, and the file must come out as
        // kartta.png.
        typeIntoSaveDialog("kartta");
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        const QImage saved(dir.path("kartta.png"), "PNG");
        ASSERT_EQ(saved.size(), QSize(600, 600));
        const QImage grid = gridShown();
        const QImage overlay =
            Form1->Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        int clear = 0;
        int covered = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 600; ++x) {
                const QRgb over = overlay.pixel(x, y);
                // Where the overlay is clear the grid must show, and where it is opaque the
                // overlay itself. Half-transparent pixels, the soft edges of the drawing, are
                // blends of the two and are not compared.
                if (qAlpha(over) == 0) {
                    ASSERT_EQ(saved.pixel(x, y), grid.pixel(x, y)) << x << "," << y;
                    ++clear;
                } else if (qAlpha(over) == 255) {
                    ASSERT_EQ(saved.pixel(x, y), over) << x << "," << y;
                    ++covered;
                }
            }
        }
        // Makes sure that both comparisons really took place: of the 360000 pixels most must be
        // clear, and the overlay must still draw something.
        EXPECT_GT(clear, 300000);
        EXPECT_GT(covered, 5000);
        EXPECT_EQ(saved.pixel(375, 345), kYellow) << "KP20";

        // Even with Yes pressed to replace the file, the program must refuse the name of one of
        // its tables.
        typeIntoSaveDialog("kisa.db", true);
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    });
    ASSERT_EQ(session.errors.size(), 1);
    // takeFirst() also empties the list, so that TearDown finds no unexpected error.
    EXPECT_EQ(session.errors.takeFirst(),
              "kisa.db on Tuiskurin taulutiedosto; valitse toinen nimi");
    EXPECT_EQ(bytesOf(dir.path("kisa.db")), table);
}

TEST_F(MapWindow, F11ClosesTheMapAndGoesToTheEntryLine) {
    start();
    openFromMenu([&] {
        // Keyboard focus can only be given reliably in an active window. The key is sent to the
        // list box to show that F11 works from a control inside the window too.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        Form1->ListBox1->setFocus();
        QTest::keyClick(Form1->ListBox1, Qt::Key_F11);
        // The key has closed the window already, so openFromMenu does not click "Sulje".
        EXPECT_FALSE(Form1->isVisible());
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session.window()));
    EXPECT_EQ(QApplication::focusWidget(), session.find<QLineEdit>("Edit1"));
}

}  // namespace
