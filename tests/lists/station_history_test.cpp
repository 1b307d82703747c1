/*
 * Checks the station history, a window that lists the QSOs of all contests with one call. The menu
 * action opens and fills it; while it is shown, a move in Table2 or a call entered on the entry
 * line starts the timer Paivitys, whose timeout refills it. The tests fire that timer themselves
 * through refillPending instead of waiting, and read the grid afterwards.
 */
#include <QAction>

#include "lists_test.h"

namespace {

using namespace lists_test;

// The refill that waits for the event loop happens now, as the loop would do it.
void refillPending() {
    // A failed ASSERT leaves only this function, and the calling test goes on.
    ASSERT_TRUE(Qsotasemaan->Paivitys->isActive()) << "a refill is waiting";
    // Stopped first, so that the event loop does not run the same refill a second time.
    Qsotasemaan->Paivitys->stop();
    // QTimer's timeout is a private signal that other code can't emit, so it is invoked by name.
    ASSERT_TRUE(QMetaObject::invokeMethod(Qsotasemaan->Paivitys, "timeout", Qt::DirectConnection));
}

class StationHistory : public ::testing::Test {
  protected:
    // Puts the main window on OH1AA of contest 3, a call that contest 2 also has, so the history
    // has to reach beyond the current contest.
    void SetUp() override {
        addLogs(dir);
        // A call that would break a statement that had it pasted in.
        addRow(dir, {2, 5, "OH7'X", "KP20AA", "2024-05-08", "01:00", "59"});
        ASSERT_TRUE(session.startAndShow());
        session.data().Table2.first();
        ASSERT_EQ(session.data().Table2Kutsu->asString(), "OH1AA");
    }
    void TearDown() override {
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    // Reads the global window, which must exist by then.
    QStringList historyColumn(int column) const { return shown(Qsotasemaan->DBGrid1, column); }

    WorkDir dir;
    Session session{dir};
};

TEST_F(StationHistory, ShowsEveryQsoOfAllContestsWithTheCurrentQsosCall) {
    session.find<QAction>("QSOtasemaan1")->trigger();
    ASSERT_TRUE(Qsotasemaan->isVisible());
    EXPECT_EQ(Qsotasemaan->windowTitle(), "Qsot tämän aseman kanssa");
    EXPECT_EQ(Qsotasemaan->size(), QSize(639, 164));
    QStringList titles;
    for (int c = 0; c < Qsotasemaan->DBGrid1->model()->columnCount(); ++c) {
        titles << Qsotasemaan->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    }
    // The columns of the QSO list with Muoto added between Band and QSL.
    EXPECT_EQ(titles, (QStringList{"Kutsu", "Pvm", "Utc", "Mode", "Rsta", "Rsts", "Ohc", "QRA",
                                   "QRB", "Pist", "Band", "Muoto", "QSL"}));
    EXPECT_EQ(historyColumn(0), (QStringList{"OH1AA", "OH1AA"}));
    EXPECT_EQ(historyColumn(1), (QStringList{"7.5.2024", "1.6.2024"}));
    EXPECT_EQ(historyColumn(2), (QStringList{"1810", "1900"})) << "as the QSO grid shows times";
    // Ohc is shown with three digits, 49 as "049", and a missing one as empty text.
    EXPECT_EQ(historyColumn(6), (QStringList{"", "049"}));
    EXPECT_EQ(historyColumn(10), (QStringList{"144", "433"}));
    EXPECT_EQ(historyColumn(11), (QStringList{"Tropo", "Tropo"}));
    EXPECT_EQ(historyColumn(12), (QStringList{"S", "SH"}));
    EXPECT_EQ(Qsotasemaan->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);

    // The call goes to the query as a parameter, whatever it holds.
    session.data().Table1.locate("Kisanumero", 2.0);
    // The last QSO of contest 2 is the added OH7'X, whose apostrophe would end a quoted string in
    // SQL.
    session.data().Table2.last();
    session.find<QAction>("QSOtasemaan1")->trigger();
    EXPECT_EQ(historyColumn(0), (QStringList{"OH7'X"}));
}

TEST_F(StationHistory, FollowsTheCallBeingWorkedWhileShown) {
    session.find<QAction>("QSOtasemaan1")->trigger();
    TKisadata& data = session.data();
    data.Table2.next();
    data.Table2.next();
    // Two moves, from OH1AA over OH4DD to OH5EE, are followed by one refill, which reads the call
    // only when it runs.
    refillPending();
    EXPECT_EQ(Qsotasemaan->call(), "OH5EE") << "the row the moves ended on";
    EXPECT_EQ(historyColumn(0), (QStringList{"OH5EE"}));

    // A call typed on the entry line.
    session.window().activateWindow();
    QTest::keyClicks(session.window().Edit1, "OH2BB");
    QTest::keyClick(session.window().Edit1, Qt::Key_Return);
    refillPending();
    EXPECT_EQ(historyColumn(0), (QStringList{"OH2BB"}));

    // Hidden, it waits for the next "QSOt asemaan".
    Qsotasemaan->close();
    data.Table2.first();
    // A move starts no refill while the window is closed, so it keeps the call it last showed.
    EXPECT_FALSE(Qsotasemaan->Paivitys->isActive());
    EXPECT_EQ(Qsotasemaan->call(), "OH2BB");
}

TEST_F(StationHistory, F11GoesBackToTheEntryLineLeavingTheHistoryOpen) {
    session.find<QAction>("QSOtasemaan1")->trigger();
    Qsotasemaan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Qsotasemaan));
    QTest::keyClick(Qsotasemaan->DBGrid1, Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.window().Edit1->hasFocus(); }));
    EXPECT_TRUE(Qsotasemaan->isVisible());
}

}  // namespace
