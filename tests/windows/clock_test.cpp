/*
 * Runs the program's clock window under a replaced time source and checks the UTC time it
 * displays. The stored difference is written to the station database before the session starts,
 * and the window subtracts it from the local time supplied by the hook. Ticks are triggered by
 * hand instead of waiting for real seconds. Further tests cover when the timer runs and how F11
 * leads from other windows back to the main one.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "windows_test.h"

namespace {

using windows_test::showActive;

// The station's difference to UTC as the settings store it; null when it was never set.
void setGmt(const WorkDir& dir, const QVariant& gmt) {
    app_test::sql(dir.path("asema.db"), "UPDATE asema SET Gmt = ?1", {gmt});
}

QDateTime localTime(const QTime& time) {
    return QDateTime(QDate(2024, 5, 7), time);
}

TEST(Clock, ShowsTheUtcTimeFromTheLocalClockAndTheDifference) {
    struct Case {
        QVariant gmt;
        QTime local;
        QString shown;
    };
    // The subtraction wraps at midnight: 1:30 less 2:00 is 23:30 of the day before. A null
    // difference counts as zero, and fractions are cut off, so 9:59:59.900 gives 6:59:59 and not
    // 7:00:00.
    const Case cases[] = {
        {"02:00:00.000", QTime(14, 5, 30), "12:05:30"},
        {"02:00:00.000", QTime(1, 30), "23:30:00"},
        {"02:00:00.000", QTime(2, 0), "0:00:00"},
        {"00:00:00.000", QTime(14, 5, 30), "14:05:30"},
        {QVariant(), QTime(14, 5, 30), "14:05:30"},
        {"03:00:00.000", QTime(9, 59, 59, 900), "6:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.gmt.toString() + " " + c.local.toString()).toStdString());
        WorkDir dir;
        setGmt(dir, c.gmt);
        app_test::Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        // The hook is set after the start and before the tick that reads it. It holds a reference
        // to the case, which outlives the session.
        session.data().hooks.now = [&c] { return localTime(c.local); };
        ASSERT_TRUE(showActive(Kello));
        Kello->Timer1Timer();
        EXPECT_EQ(Kello->Label1->text(), c.shown);
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }
}

class ClockWindow : public windows_test::Program {
  protected:
    void SetUp() override {
        setGmt(dir, "02:00:00.000");
        start();
        session.data().hooks.now = [this] { return localTime(local); };
    }
    // The hook reads this through the fixture at each call, so assigning to it moves the program's
    // clock without setting the hook again.
    QTime local{14, 5, 30};
};

// The timer's second passes at once: its timeout signal is sent as the event loop sends it.
void elapse(QTimer* timer) {
    // A direct connection runs the connected slots before the call returns, so the label can be
    // checked right after. A failed ASSERT here leaves only this helper, not the calling test.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

TEST_F(ClockWindow, ShowsTheFirstTimeASecondAfterItIsShown) {
    ASSERT_TRUE(showActive(Kello));
    EXPECT_EQ(Kello->Label1->text(), "");
    ASSERT_TRUE(Kello->Timer1->isActive());
    EXPECT_EQ(Kello->Timer1->interval(), 1000);
    EXPECT_FALSE(Kello->Timer1->isSingleShot());
    elapse(Kello->Timer1);
    EXPECT_EQ(Kello->Label1->text(), "12:05:30");
}

TEST_F(ClockWindow, TicksOnlyWhileShown) {
    EXPECT_FALSE(Kello->Timer1->isActive());
    ASSERT_TRUE(showActive(Kello));
    EXPECT_TRUE(Kello->Timer1->isActive());
    Kello->Timer1Timer();
    ASSERT_EQ(Kello->Label1->text(), "12:05:30");

    // Closing and hiding are tried separately, and both must stop the timer.
    Kello->close();
    EXPECT_FALSE(Kello->Timer1->isActive());
    local = QTime(15, 0);
    ASSERT_TRUE(showActive(Kello));
    EXPECT_TRUE(Kello->Timer1->isActive());
    EXPECT_EQ(Kello->Label1->text(), "12:05:30") << "the last time until the first tick";
    Kello->Timer1Timer();
    EXPECT_EQ(Kello->Label1->text(), "13:00:00");

    Kello->hide();
    EXPECT_FALSE(Kello->Timer1->isActive());
}

class AuxiliaryWindow : public windows_test::Program {
  protected:
    void SetUp() override { start(); }
};

// F11 brings the main window forward with the focus in its entry line, from wherever the focus
// was in it before.
TEST_F(AuxiliaryWindow, F11ReturnsToTheMainWindowsEntryLine) {
    struct Case {
        const char* window;
        // A lambda converts to this pointer type only if it returns exactly QWidget*, hence the
        // casts in the cases below.
        QWidget* (*keyTarget)();
    };
    const Case cases[] = {
        {"vali", [] { return static_cast<QWidget*>(vali->Edit9); }},
        {"vali", [] { return static_cast<QWidget*>(vali->Edit10); }},
        {"Kello", [] { return static_cast<QWidget*>(Kello); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* target = c.keyTarget();
        // Moves the main window's focus away from Edit1 first; otherwise Edit1 could have it at
        // the end merely because it had it before.
        session.find<QWidget>("DBGrid1")->setFocus();
        ASSERT_TRUE(showActive(target->window()));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F11);
        // The window system activates windows asynchronously, so the focus is checked only after
        // the main window has become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&session.window()));
        EXPECT_EQ(QApplication::focusWidget(), session.window().Edit1);
        EXPECT_TRUE(target->window()->isVisible()) << "the window stays open behind";
    }
}

}  // namespace
