// Makes the locator map's screenshots of docs/: the map of a VHF contest worked from KP20
// (locator-map.png) and the map of all QSOs of three contests, satellite QSOs among them
// (locator-map-all.png), each as the window shows it, scrolled to the east edge of the map:
// Scandinavia, Finland and the Baltic.
// Run it on a virtual X server with the folder to write into, from the build folder:
//   xvfb-run -s "-screen 0 1280x900x24" tests/map/test_map_screenshots ../docs

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/startup.h"
#include "map_test.h"

namespace {

using map_test::addQsos;
using map_test::Qso;

int fail(const QString& message) {
    std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
}

// Squares in the order a contest from southern Finland might work them, and a few beyond the
// map's edge in the east.
const char* const kContestSquares[] = {
    "KP20LE", "KP20TK", "KP21HD", "KP10QF", "KP11WB", "KP30EM", "KP31AA", "KP32MM", "KP22XL",
    "KP12KO", "KP02RB", "KP01VM", "KP03BC", "KP13GE", "KP23PP", "KP33OO", "KP24AQ", "KP14RA",
    "KP04NN", "KP34SS", "KP25KJ", "KP15DD", "KP35QW", "KP36AH", "KP26NB", "KP16PC", "KP41WG",
    "KP40CC", "KP42KK", "KP43NB", "KO29HK", "KO19MM", "KO39AW", "KO28OB", "JP90XE", "JP91RA",
    "JP80LL", "KP00GA", "KP50FA", "KP51AB", "KP53GG", "KP44OF", "LP04AA", "LP01VB", "LO08CC",
};

// Two more contests: a summer contest around the Baltic and satellite QSOs over Europe.
const char* const kBalticSquares[] = {"JO65HP", "JO89XX", "JO99AA", "JP80AA", "JO59KX",
                                      "KO11AA", "KO14GG", "KO25OO", "KO33AB", "KO04BB",
                                      "JP73AA", "JP94CD", "KP05AA", "KP27QQ", "KP38RR"};
const char* const kSatelliteSquares[] = {"JO22AA", "JO31BB", "JO40CC", "KO02DD",
                                         "JO70EE", "KP07FF", "IO91AA", "JN58BB"};

void fill(const WorkDir& dir) {
    app_test::addContest(dir, {2, "2024-06-04", "UHF-testi", "UHF-testi", "KP20LE", 0});
    app_test::addContest(dir, {3, "2024-07-10", "Satelliitit", "Vakioloki", "KP20LE", 0});
    app_test::addContest(dir, {4, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
    int number = 0;
    for (const char* square : kBalticSquares) addQsos(dir, {Qso{2, ++number, square, 433}});
    number = 0;
    for (const char* square : kSatelliteSquares) {
        addQsos(dir, {Qso{3, ++number, square, 144, "Sat"}});
    }
    number = 0;
    for (const char* square : kContestSquares) addQsos(dir, {Qso{4, ++number, square}});
}

// Shows the map of a choice of the combo box, scrolled to the east, and saves the window.
bool save(int item, const QDir& folder, const char* name) {
    Form1->ComboBox1->setCurrentIndex(item);
    Form1->ComboBox1Change();
    QScrollBar* across = Form1->ScrollBox1->horizontalScrollBar();
    across->setValue(across->maximum());
    Form1->ScrollBox1->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!Form1->grab().save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    WorkDir dir;
    fill(dir);
    QString error;
    StartupHooks hooks;
    hooks.showError = [&error](const QString& message) { error = message; };
    const std::unique_ptr<Tuiskuri> program = startTuiskuri(dir.path(), hooks);
    if (!program) return fail(error);
    program->Kilpalomake->show();
    int status = 0;
    QTimer::singleShot(0, Form1, [&] {
        if (!QTest::qWaitForWindowExposed(Form1) || !save(1, folder, "locator-map.png") ||
            !save(0, folder, "locator-map-all.png")) {
            status = fail(QStringLiteral("the map was not saved"));
        }
        Form1->close();
    });
    Form1->Lokaattorikarttatmkisa1Click();
    return status;
}
