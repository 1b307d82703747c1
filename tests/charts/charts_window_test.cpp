/*
 * Drives the charts window Kaaviot inside a running session and reads back what it drew from the
 * series and axes of Qt Charts. A new QSO or a change of contest only starts the timer Piirto, so
 * a test must call drawPending() before it looks at the charts again. Opening the window through
 * its menu action draws at once and needs no such call. For saving, the file dialog is replaced by
 * the chooseFile hook.
 */
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QScatterSeries>
#include <QTemporaryDir>

#include "charts_fixture.h"
#include "db/contest_charts.h"
#include "windows/kaaviot.h"

namespace {

using namespace charts_test;

// Reads the first bar set of the first series. A chart with no series, or with one that is not a
// bar series, gives an empty list, so an empty chart can be compared like any other.
QList<qreal> barValues(QChartView* view) {
    QList<qreal> values;
    const auto series = view->chart()->series();
    if (series.isEmpty()) return values;
    const auto* bars = qobject_cast<QBarSeries*>(series.first());
    if (!bars || bars->barSets().isEmpty()) return values;
    const QBarSet* set = bars->barSets().first();
    for (int i = 0; i < set->count(); ++i) values << set->at(i);
    return values;
}

// Takes the labels of the first horizontal axis that has categories and passes over axes of other
// kinds.
QStringList categories(QChartView* view) {
    for (QAbstractAxis* axis : view->chart()->axes(Qt::Horizontal)) {
        if (auto* category = qobject_cast<QBarCategoryAxis*>(axis)) return category->categories();
    }
    return {};
}

// The drawing that waits for the event loop happens now, as the loop would do it.
void drawPending() {
    ASSERT_TRUE(Kaaviot->Piirto->isActive()) << "a drawing is waiting";
    // Stopped first, so that the event loop cannot fire the same drawing a second time.
    Kaaviot->Piirto->stop();
    // QTimer's timeout is a private signal that outside code cannot emit directly, so it is
    // invoked by name. The direct connection runs the signal before the call returns.
    ASSERT_TRUE(QMetaObject::invokeMethod(Kaaviot->Piirto, "timeout", Qt::DirectConnection));
}

// The session is constructed with the fixture but started only in SetUp, after the rows are in the
// files.
class ChartsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        addRows(dir, 2, eveningRows());
        ASSERT_TRUE(session.startAndShow());
        // The expected values below are those of contest 2, so the session must have opened on it.
        ASSERT_EQ(session.data().Table1Kisanumero->asInteger(), 2);
        session.find<QAction>("Kaaviot1")->trigger();
        ASSERT_TRUE(Kaaviot && Kaaviot->isVisible());
    }
    void TearDown() override {
        // A test that provokes an error has to clear the list itself before it ends.
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    // A QSO stored as a grid row would be, at the UTC time given.
    void logQso(const QString& call, const QTime& utc) {
        TKisadata& data = session.data();
        data.Table2.append();
        data.Table2Kutsu->setAsString(call);
        data.Table2.edit();
        // Date and time are fixed, not taken from the clock, so the QSO lands in a known bar of
        // the fixture's evening.
        data.Table2Pvm->setAsDate(QDate(2024, 5, 7));
        data.Table2Utc->setAsTime(utc);
        data.Table2Qra->setAsString(QStringLiteral("KP30LE"));
        data.Table2.post();
    }

    WorkDir dir;
    app_test::Session session{dir};
};

TEST_F(ChartsWindow, DrawsTheCountsOfTheCurrentContest) {
    EXPECT_EQ(Kaaviot->windowTitle(), "Kaaviot");
    // The bars add up to 7 while the heading counts 8 QSOs, because the row without a time is in
    // no hour.
    EXPECT_EQ(barValues(Kaaviot->Tuntikaavio), (QList<qreal>{2, 2, 0, 1, 0, 1, 1}));
    EXPECT_EQ(
        categories(Kaaviot->Tuntikaavio),
        (QStringList{"7.5. 18", "7.5. 19", "7.5. 20", "7.5. 21", "7.5. 22", "7.5. 23", "8.5. 00"}));
    const std::vector<int> classes =
        charts::distanceHistogram(charts::contestQsos(session.data(), 2));
    QList<qreal> expected(classes.begin(), classes.end());
    EXPECT_EQ(barValues(Kaaviot->Matkakaavio), expected);
    EXPECT_EQ(categories(Kaaviot->Matkakaavio).mid(0, 3), (QStringList{"0", "50", "100"}));
    const auto* points = qobject_cast<QScatterSeries*>(Kaaviot->Suuntakaavio->chart()->series()[0]);
    ASSERT_TRUE(points);
    // Eight rows less the duplicate and the one without a locator.
    EXPECT_EQ(points->count(), 6);
    EXPECT_EQ(Kaaviot->Otsikko->text(), "VHF-testi 7.5.2024, QSOja 8");
}

TEST_F(ChartsWindow, FollowsEachLoggedQsoAndTheCurrentContest) {
    // Opening the window has already drawn everything, so nothing is waiting yet.
    EXPECT_FALSE(Kaaviot->Piirto->isActive());
    logQso(QStringLiteral("OH9ZZ"), QTime(21, 30));
    drawPending();
    // The QSO at 21:30 raises the bar of 21 from 1 to 2 and leaves the others alone.
    EXPECT_EQ(barValues(Kaaviot->Tuntikaavio), (QList<qreal>{2, 2, 0, 2, 0, 1, 1}));
    EXPECT_EQ(Kaaviot->Otsikko->text(), "VHF-testi 7.5.2024, QSOja 9");

    session.data().Table1.first();
    drawPending();
    EXPECT_TRUE(Kaaviot->Otsikko->text().startsWith("Vakioloki")) << "the standard log";
    EXPECT_TRUE(barValues(Kaaviot->Tuntikaavio).isEmpty());

    // Hidden, the window does not draw; shown again, it draws the contest of that moment.
    Kaaviot->close();
    session.data().Table1.last();
    logQso(QStringLiteral("OH8ZZ"), QTime(22, 10));
    // The contest and its rows have both changed, yet a closed window starts no timer and its
    // chart stays as empty as the last drawing left it.
    EXPECT_FALSE(Kaaviot->Piirto->isActive());
    EXPECT_TRUE(barValues(Kaaviot->Tuntikaavio).isEmpty());
    session.find<QAction>("Kaaviot1")->trigger();
    // No drawPending() here: showing the window must itself draw. The bar of 22 is now 1 from the
    // QSO logged while the window was closed, and the one of 21:30 is still counted.
    EXPECT_EQ(barValues(Kaaviot->Tuntikaavio), (QList<qreal>{2, 2, 0, 2, 1, 1, 1}));
}

TEST_F(ChartsWindow, SavesTheChartOnViewAsAPngPicture) {
    QTemporaryDir folder;
    QString asked;
    QString answer = folder.filePath("tunnit.png");
    // The hook holds asked and answer by reference, so each later change of answer sets what the
    // next click on Tallenna receives.
    Kaaviot->chooseFile = [&](QWidget*, const QString& suggested) {
        asked = suggested;
        return answer;
    };
    QTest::mouseClick(Kaaviot->Tallenna, Qt::LeftButton);
    EXPECT_EQ(asked, "qsot.png");
    const QImage hours(answer);
    ASSERT_FALSE(hours.isNull());
    // The picture is in device pixels, the widget's size in logical ones: at a ratio of 2 a chart
    // 600 wide gives a picture 1200 wide.
    EXPECT_EQ(hours.size(), Kaaviot->Tuntikaavio->size() * Kaaviot->devicePixelRatio());

    // The suggested name follows the tab in front, so it changes from qsot.png to suunnat.png.
    Kaaviot->Valilehdet->setCurrentWidget(Kaaviot->Suuntakaavio);
    answer = folder.filePath("suunnat.png");
    QTest::mouseClick(Kaaviot->Tallenna, Qt::LeftButton);
    EXPECT_EQ(asked, "suunnat.png");
    EXPECT_FALSE(QImage(answer).isNull());

    answer.clear();  // cancelled
    QTest::mouseClick(Kaaviot->Tallenna, Qt::LeftButton);

    // The folder "puuttuva" does not exist, so the picture cannot be written.
    answer = folder.filePath("puuttuva/kuva.png");
    QTest::mouseClick(Kaaviot->Tallenna, Qt::LeftButton);
    // Exactly one error also proves that the cancelled save before it reported nothing.
    ASSERT_EQ(session.errors.size(), 1);
    EXPECT_TRUE(session.errors[0].startsWith("Kaaviota ei voitu tallentaa tiedostoon " + answer))
        << session.errors[0].toStdString();
    // This error was expected; left in the list, it would fail the check in TearDown.
    session.errors.clear();
}

}  // namespace
