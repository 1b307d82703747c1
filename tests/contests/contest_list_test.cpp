/*
 * Drives the modal contest list with mouse and keys and checks both what it shows and what it
 * leaves behind in the main window. The contest and QSO rows go into the database files before the
 * program starts. The tests then hand a piece of work to inContestList, which opens the list, runs
 * the work while the list is modal and closes it. Checks inside the work see the list open; checks
 * after the call see the table order, the current contest and the main window once it has gone.
 */
#include <QScreen>

#include "contests_test.h"
#include "uncut_texts.h"

namespace {

using namespace contests_test;

// Four contests whose every listed column orders them differently:
//   number  date        name       type              call    total
//   1       1990-01-01  Vakioloki  Vakioloki         -       0      (the delivered standard log)
//   2       2024-05-07  Syyskisa   VHF-testi         OH2AB   120
//   3       1995-06-01  Kevätkisa  Mikroaaltotesti   OH9QZX  3100
//   4       2010-02-03  Aaltokisa  UHF-torstaitesti  OH1AB   800
class ContestList : public ::testing::Test {
  protected:
    // The rows are written before startAndShow, so the program meets them when it starts. It
    // starts on contest 4, the highest number, and the tests count on that as the first current
    // contest.
    void SetUp() override {
        addContestRow(dir, {2, "2024-05-07", "Syyskisa", "VHF-testi", "OH2AB", "KP20LE", 120});
        addContestRow(dir,
                      {3, "1995-06-01", "Kevätkisa", "Mikroaaltotesti", "OH9QZX", "KP36OI", 3100});
        addContestRow(dir,
                      {4, "2010-02-03", "Aaltokisa", "UHF-torstaitesti", "OH1AB", "KP11AA", 800});
        // Contest 3 gets three QSOs and contest 4 one, while 1 and 2 stay empty; the row counts
        // expected of Table2 come from here.
        for (int q = 1; q <= 3; ++q) addQsoRow(dir, {3, q, QString("OH%1AA").arg(q), "", 10000});
        addQsoRow(dir, {4, 1, "OH1AA", "", 433});
        ASSERT_TRUE(session.startAndShow());
        ASSERT_EQ(session.data().Table1Kisanumero->asInteger(), 4);
        // Hooked up after the start, so ownLocators holds only what is sent from here on.
        session.data().hooks.setOwnLocator = [this](const QString& l) { ownLocators << l; };
    }
    // A message that the program reported during a test fails it, even if the test's own checks
    // passed.
    void TearDown() override {
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    // The row depends on the order shown at the moment, so ask again after a title click. A
    // contest that is not listed gives -1.
    static int rowOf(const TKisahaku& list, int contest) {
        return int(listedNumbers(list).indexOf(contest));
    }

    // Declared before the session, which takes it in its constructor; being destroyed in reverse
    // order, the session also ends before its directory goes.
    WorkDir dir;
    Session session{dir};
    QStringList ownLocators;
};

TEST_F(ContestList, OpensInDateOrderWithTheCurrentContestSelected) {
    EXPECT_TRUE(inContestList(session, [](TKisahaku& list) {
        EXPECT_EQ(list.windowTitle(), "Kilpailut");
        // The years run 1990, 1995, 2010, 2024, which puts contest 2 last.
        EXPECT_EQ(listedNumbers(list), (QList<int>{1, 3, 4, 2}));
        EXPECT_EQ(list.DBGrid1->table().indexName(), "pvm");
        QStringList titles;
        for (const ctl::GridColumn& column : list.DBGrid1->columns()) titles << column.title;
        EXPECT_EQ(titles,
                  (QStringList{"Nro", "Call", "Pvm", "Kilpailun nimi", "Tyyppi", "Yhteispisteet"}));
        EXPECT_EQ(list.DBGrid1->column(0).alignment, Qt::AlignHCenter | Qt::AlignVCenter);
        const int row = rowOf(list, 4);
        EXPECT_TRUE(list.DBGrid1->selectionModel()->isRowSelected(row, {}));
        // Six cells for six columns: the row of contest 4 is selected whole and no other row with
        // it.
        EXPECT_EQ(list.DBGrid1->selectionModel()->selectedIndexes().size(), 6);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list.DBGrid1; }))
            << "the grid has the focus";
        // The centres are whole pixels, so rounding may move them slightly apart; the check allows
        // two pixels in sum.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QPoint off = list.frameGeometry().center() - screen->availableGeometry().center();
            EXPECT_LE(off.manhattanLength(), 2) << "centred on the desktop";
        }
    }));
}

// A date of two-digit day and month, and every title ("Yhteispisteet"), show whole.
TEST_F(ContestList, ShowsItsDatesAndTitlesWhole) {
    // Changes the date of the current contest, 4, in the main window. The new date is later than
    // contest 2's 2024-05-07, so the contest moves to the last row of the list, where it is looked
    // up below.
    QLineEdit* date = session.find<QLineEdit>("DBEdit1");
    QTest::mouseClick(date, Qt::LeftButton);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, "28.12.2024");
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_TRUE(inContestList(session, [](TKisahaku& list) {
        const QAbstractItemModel* rows = list.DBGrid1->model();
        EXPECT_EQ(rows->index(rows->rowCount() - 1, 2).data().toString(), "28.12.2024");
        app_test::expectColumnsUncut(*list.DBGrid1);
    }));
}

// The list is opened anew for each case and begins in date order, so a case does not inherit the
// order clicked in the one before.
TEST_F(ContestList, TitleClicksOrderTheContestsThroughTheirIndexes) {
    struct Case {
        const char* what;
        QList<int> titles;  // clicked in turn
        QList<int> order;
    };
    // Nro leaves the order alone: by number it would be 1, 2, 3, 4. Pvm is clicked after the name,
    // since the list opens in date order and the click alone would show nothing. Under Tyyppi
    // "VHF-testi" comes before "Vakioloki" because capital H sorts before small a; ignoring case
    // would swap contests 2 and 1.
    const Case cases[] = {
        {"Nro keeps the date order", {0}, {1, 3, 4, 2}},
        {"Call", {1}, {1, 4, 2, 3}},
        {"Pvm", {3, 2}, {1, 3, 4, 2}},
        {"Kilpailun nimi", {3}, {4, 3, 2, 1}},
        {"Tyyppi", {4}, {3, 4, 2, 1}},
        {"Yhteispisteet, ascending", {5}, {1, 2, 4, 3}},
        {"Nro keeps the order of the totals", {5, 0}, {1, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(inContestList(session, [&](TKisahaku& list) {
            for (const int title : c.titles) clickTitle(list, title);
            EXPECT_EQ(listedNumbers(list), c.order);
            EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), 4) << "the contest stays";
            EXPECT_TRUE(list.DBGrid1->selectionModel()->isRowSelected(rowOf(list, 4), {}));
        }));
        EXPECT_EQ(session.data().Table1.indexName(), "") << "the primary order again";
        EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), 4);
    }
}

// The cases share one session, so each starts from the contest that the previous one chose: 4, 3,
// 2, 1.
TEST_F(ContestList, TheChosenRowBecomesTheContestWithTheColumnsOfItsType) {
    struct Case {
        int contest;
        int rows;
        QString locator;
        std::vector<bool> shown;  // band 1, utcloppu 5, ohc 9, qth 12, pist 13, band 14, huom 16
    };
    const Case cases[] = {
        // The contest that is current already: the list still tells the distance window.
        {4, 1, "KP11AA", {false, false, true, false, true, true, false}},
        {3, 3, "KP36OI", {true, false, false, false, true, false, false}},
        {2, 0, "KP20LE", {false, false, false, false, true, true, false}},
        {1, 0, "", {false, false, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contest);
        // Forgets the locators of earlier cases, so that one of them cannot pass for this case's.
        ownLocators.clear();
        EXPECT_TRUE(inContestList(session, [&](TKisahaku& list) {
            // By totals the rows read 1, 2, 4, 3, so contest 4 is in row 2 counted from 0. The
            // choice has to follow the record, not the row number.
            clickTitle(list, 5);  // any order will do
            clickRow(list, rowOf(list, c.contest));
            EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), c.contest);
            EXPECT_TRUE(list.DBGrid1->selectionModel()->isRowSelected(rowOf(list, c.contest), {}));
            // The main window's columns follow the choice while the list is still open, not only
            // when it closes.
            EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")), c.shown);
        }));
        EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), c.contest);
        EXPECT_EQ(session.data().Table1.indexName(), "");
        EXPECT_EQ(session.data().Table2.recordCount(), c.rows);
        EXPECT_EQ(typeColumns(*session.find<ctl::DBGrid>("DBGrid1")), c.shown);
        EXPECT_EQ(session.find<QLineEdit>("DBEdit12")->text(), c.locator);
        // With nothing recorded the index is -1 and value() returns "-", which equals no expected
        // locator. Contest 1, whose locator is empty, therefore also fails if the hook was not
        // called.
        EXPECT_EQ(ownLocators.value(ownLocators.size() - 1, "-"), c.locator)
            << "the distance window gets the contest's own locator";
        EXPECT_TRUE(session.window().windowTitle().startsWith(
            "Tuiskuri - " + session.data().Table1Kisanimi->asString()));
    }
}

// Typing, Enter and Down on the last row, which edit or append in the QSO grid, must leave the
// contests untouched here.
TEST_F(ContestList, TheGridIsOnlyForChoosing) {
    EXPECT_TRUE(inContestList(session, [&](TKisahaku& list) {
        clickRow(list, rowOf(list, 2));
        QTest::keyClick(list.DBGrid1, Qt::Key_X);
        QTest::keyClick(list.DBGrid1, Qt::Key_Return);
        EXPECT_FALSE(list.DBGrid1->isEditing());
        // Contest 2 is last in date order. The current cell is set again so that Down starts from
        // the last row whatever the keys before it did.
        list.DBGrid1->setCurrentIndex(list.DBGrid1->model()->index(rowOf(list, 2), 0));
        QTest::keyClick(list.DBGrid1, Qt::Key_Down);  // on the last row
        // An appended record would show as the Insert state and a fifth row.
        EXPECT_EQ(session.data().Table1.state(), tbl::State::Browse);
        EXPECT_EQ(session.data().Table1.recordCount(), 4);
    }));
    EXPECT_EQ(session.data().Table1Kisanimi->asString(), "Syyskisa");
}

TEST_F(ContestList, ClosesWithSuljeADoubleClickOrF11) {
    struct Case {
        const char* how;
        std::function<void(TKisahaku&, int row)> close;
        // Empty where the case does not check the focus.
        QString focus;  // in the main window afterwards
    };
    const Case cases[] = {
        {"Sulje",
         [](TKisahaku& list, int row) {
             clickRow(list, row);
             QTest::mouseClick(list.Button1, Qt::LeftButton);
         },
         ""},
        {"double click",
         [](TKisahaku& list, int row) {
             // The row is not clicked first: the double click has to choose the contest and close
             // the list by itself.
             QTest::mouseDClick(list.DBGrid1->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
         },
         ""},
        {"F11",
         [](TKisahaku& list, int row) {
             clickRow(list, row);
             QTest::keyClick(list.DBGrid1, Qt::Key_F11);
         },
         "Edit1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Puts the focus in the QSO grid first, so that finding it in Edit1 later is the work of
        // F11 and not left from before.
        session.find<QWidget>("DBGrid1")->setFocus();
        bool closed = false;
        EXPECT_TRUE(inContestList(session, [&](TKisahaku& list) {
            c.close(list, rowOf(list, 3));
            // Read inside the work, because inContestList presses "Sulje" itself on a list still
            // open; after the call this would tell nothing.
            closed = !list.isVisible();
        }));
        EXPECT_TRUE(closed);
        EXPECT_EQ(session.data().Table1Kisanumero->asInteger(), 3);
        EXPECT_EQ(session.data().Table1.indexName(), "");
        if (!c.focus.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&session.window()));
            EXPECT_EQ(session.window().focusWidget(), session.find<QWidget>("Edit1"));
        }
    }
}

}  // namespace
