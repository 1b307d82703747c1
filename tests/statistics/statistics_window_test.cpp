/*
 * Takes the statistics command through the program's windows: the menu action opens the date range
 * dialog, and accepting it fills and shows the report window, whose text can be copied.
 * inDateRange() triggers the action and lets a test act in the dialog while it is shown. Both
 * tests also check that the main window's view of its own contest is back afterwards, since the
 * report reads QSOs of all contests through the same data.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include "statistics_fixture.h"
#include "windows/pvmvali.h"
#include "windows/tilasto.h"

namespace {

using namespace statistics_test;

class StatisticsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        logs.add({{144, "2024-05-07", "KP20LE", 312.0, "Tropo"},
                  {144, "2024-05-08", "KP31AA", 95.0, "Aurora", 3}});
        ASSERT_TRUE(session.startAndShow());
        // Fixes the clock, so the suggested range is the year 2024 whenever the test runs.
        session.data().hooks.now = [] { return QDateTime(QDate(2024, 8, 15), QTime(12, 0)); };
        session.data().Table2.last();
    }
    void TearDown() override {
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    // "Tilastoa" from the menu; `answer` runs in the date range dialog while it is shown.
    bool inDateRange(const std::function<void(Tpvmvali&)>& answer) {
        // trigger() holds its caller while the dialog is open, so the answer has to run from a
        // timer inside that loop, and it must close the dialog or trigger() would not return. The
        // result stays false if the dialog never came.
        bool shown = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (shown || QApplication::activeModalWidget() != pvmvali) return;
            shown = true;
            poll.stop();
            answer(*pvmvali);
        });
        poll.start();
        session.find<QAction>("Tilastoa1")->trigger();
        return shown;
    }

    // Types into one part of a picker's date, chosen as a click on it chooses it.
    static void typeInto(QDateEdit* picker, QDateTimeEdit::Section section, const QString& text) {
        picker->setFocus();
        // Chosen after the focus is set, since taking the focus selects a section by itself.
        picker->setSelectedSection(section);
        QTest::keyClicks(picker, text);
    }

    // The order counts: logs and session are both built on dir, and are destroyed before it.
    WorkDir dir;
    Logs logs{dir};
    app_test::Session session{dir};
};

TEST_F(StatisticsWindow, TheRangeOfTheYearThenTheReportToCopy) {
    ASSERT_TRUE(inDateRange([](Tpvmvali& range) {
        EXPECT_EQ(range.windowTitle(), "Valitse aikaväli");
        EXPECT_EQ(range.alkudate->date(), QDate(2024, 1, 1));
        EXPECT_EQ(range.loppudate->date(), QDate(2024, 12, 31));
        EXPECT_TRUE(range.alkudate->calendarPopup());
        typeInto(range.alkudate, QDateTimeEdit::DaySection, "7");
        typeInto(range.alkudate, QDateTimeEdit::MonthSection, "5");
        EXPECT_EQ(range.alkudate->date(), QDate(2024, 5, 7));
        QTest::mouseClick(range.Button1, Qt::LeftButton);
    }));
    ASSERT_TRUE(tilasto->isVisible());
    EXPECT_EQ(tilasto->windowTitle(), "Tilastoa");
    // The 312 km Tropo QSO is dated 7 May, the start date, so only the Aurora one of 8 May is
    // left: one square, 95 km.
    const QString text = (opening("7.5.2024 - 31.12.2024") + block(144, 1, 0, 95, 0)).join('\n');
    EXPECT_EQ(tilasto->Memo1->toPlainText(), text) << "the QSO of the start date is outside";
    EXPECT_TRUE(tilasto->Memo1->font().fixedPitch());
    EXPECT_EQ(tilasto->Memo1->font().pixelSize(), 13);
    EXPECT_TRUE(session.data().qsoViewIsNormal());
    EXPECT_EQ(session.data().Table2Kutsu->asString(), "OH2AA") << "the main window's row";

    // Emptied first, so that text left from before can't pass for the copy.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(tilasto->Button2, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << "the whole text, heading included";

    QTest::mouseClick(tilasto->Button1, Qt::LeftButton);
    EXPECT_FALSE(tilasto->isVisible());
}

TEST_F(StatisticsWindow, PeruutaAndF11EndTheCommand) {
    const std::pair<const char*, std::function<void(Tpvmvali&)>> ways[] = {
        {"Peruuta", [](Tpvmvali& range) { QTest::mouseClick(range.Button2, Qt::LeftButton); }},
        {"F11", [](Tpvmvali& range) { QTest::keyClick(range.alkudate, Qt::Key_F11); }},
    };
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        // A marker: it would be overwritten if a cancelled command still made a report.
        tilasto->Memo1->setPlainText("aiempi tilasto");
        ASSERT_TRUE(inDateRange(cancel));
        EXPECT_FALSE(pvmvali->isVisible());
        EXPECT_FALSE(tilasto->isVisible());
        EXPECT_EQ(tilasto->Memo1->toPlainText(), "aiempi tilasto");
        EXPECT_TRUE(session.data().qsoViewIsNormal());
        // One row is the QSO of contest 3 alone; a view still open to all contests would show two.
        EXPECT_EQ(session.window().DBGrid1->model()->rowCount(), 1);
    }
    // F11 is the last way tried, so this is the focus it leaves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.window().Edit1->hasFocus(); }))
        << "F11 goes back to the entry line";
}

}  // namespace
