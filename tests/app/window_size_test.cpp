// The main window's size: the grid takes what a larger window gives, the columns and captions
// show their texts whole, and the window starts where the operator left it.

#include <QAction>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include "busy_contest.h"
#include "uncut_texts.h"
#include "windows/kisahaku.h"
#include "windows/kuntarek.h"

namespace {

using namespace app_test;

// The program's settings of the user, kept in this test run's own folder.
QSettings userSettings() {
    return QSettings(QStringLiteral("Tuiskuri"), QStringLiteral("Tuiskuri"));
}

// Each test starts as the first run of the program does and leaves no settings behind.
class WindowSize : public ::testing::Test {
  protected:
    void SetUp() override { userSettings().clear(); }
    void TearDown() override { userSettings().clear(); }

    // The window resized as the operator drags it, and laid out again.
    static void resize(QWidget& window, int width, int height) {
        window.resize(width, height);
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    // Rows of the grid that show whole.
    static int wholeRows(const ctl::DBGrid& grid) {
        const int last = grid.rowAt(grid.viewport()->height() - 1);
        const int first = grid.rowAt(0);
        const bool lastWhole =
            grid.rowViewportPosition(last) + grid.rowHeight(last) <= grid.viewport()->height();
        return last - first + (lastWhole ? 1 : 0);
    }
};

TEST_F(WindowSize, ALargerWindowGivesTheGridMoreRowsAndRoom) {
    WorkDir dir;
    addBusyContest(dir, 2, 60);
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    TKilpalomake& window = session.window();
    ctl::DBGrid* grid = session.find<ctl::DBGrid>("DBGrid1");
    EXPECT_EQ(window.size(), QSize(640, 480)) << "the first run starts at the classic size";
    EXPECT_GE(grid->height(), 193);
    const int rowsAtStart = wholeRows(*grid);
    const int widthAtStart = grid->width();
    EXPECT_GE(rowsAtStart, 8);

    resize(window, 1000, 700);
    EXPECT_GE(wholeRows(*grid), rowsAtStart + 10) << "220 pixels more of height";
    EXPECT_GE(grid->width(), widthAtStart + 350);
    resize(window, 640, 480);
    EXPECT_EQ(wholeRows(*grid), rowsAtStart);
    EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
}

// Numbers of five digits, distances of five digits and the highest band show whole, in every
// column the grid shows for the contest type; so do the titles "QSL", "N" and "Em".
TEST_F(WindowSize, TheGridShowsFiveDigitNumbersAndDistancesWhole) {
    for (const char* type : {"VHF-testi", "Mikroaaltotesti", "UHF-torstaitesti", "Vakioloki"}) {
        SCOPED_TRACE(type);
        WorkDir dir;
        addContest(dir, {2, "2024-05-11", type, type, "KP20LE", 0});
        for (const int number : {1000, 1001, 12345}) {
            addQso(dir, {.contest = 2,
                         .number = number,
                         .call = "OH9QZX/P",
                         .qra = "KP14RA",
                         .band = 10000});
        }
        sql(dir.path("kisarivi.db"),
            "UPDATE kisarivi SET Qrb = 12345, Ohc = 640, Uusi = 'N', Tupla = 'D', Qsl = 'SH', "
            "Utcloppu = '23:59:00.000' WHERE Kusonumero = 12345");
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        ctl::DBGrid* grid = session.find<ctl::DBGrid>("DBGrid1");
        const QAbstractItemModel* rows = grid->model();
        ASSERT_EQ(rows->rowCount(), 3);
        EXPECT_EQ(rows->index(2, 0).data().toString(), "12345");
        EXPECT_EQ(rows->index(2, grid->columnPosition("Qrb")).data().toString(), "12345 km");
        expectColumnsUncut(*grid);
    }
}

TEST_F(WindowSize, TheCaptionsOfTheWindowsShowWhole) {
    WorkDir dir;
    addContest(dir, {2, "2024-05-11", "UHF-torstaitesti", "UHF-torstaitesti", "KP20LE", 1});
    Session session(dir);
    ASSERT_TRUE(session.startAndShow());
    for (const QSize size : {QSize(640, 480), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        resize(session.window(), size.width(), size.height());
        expectCaptionsUncut(session.window());
    }
    session.find<QAction>("Suomenkunnat1")->trigger();
    ASSERT_TRUE(kuntarek->DBGrid1);
    expectColumnsUncut(*kuntarek->DBGrid1);  // "Kuntanumero"
    expectCaptionsUncut(*kuntarek);
}

// The operator's size and position are the next run's, also of a window dragged off the
// middle of the screen; the settings are the user's own, here those of the test run.
TEST_F(WindowSize, TheWindowStartsWhereTheOperatorLeftIt) {
    WorkDir dir;
    addThreeLogs(dir);
    const QRect left(30, 40, 1000, 700);
    {
        Session session(dir);
        ASSERT_TRUE(session.startAndShow());
        ASSERT_NE(session.window().geometry(), left);
        session.window().setGeometry(left);
        QTimer::singleShot(0, qApp, [&session] { session.find<QAction>("Lopetus1")->trigger(); });
        EXPECT_EQ(QApplication::exec(), 0);
    }
    EXPECT_TRUE(QFileInfo(userSettings().fileName())
                    .absoluteFilePath()
                    .startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")))
        << "not the settings of the user who runs the tests";
    Session next(dir);
    ASSERT_TRUE(next.start());
    EXPECT_EQ(next.window().geometry(), left);
    next.window().show();
    EXPECT_EQ(next.window().geometry(), left);
}

}  // namespace
