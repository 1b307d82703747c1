// Makes the screenshot of docs/: the help window at its contents (help-window.png). Run it on a
// virtual X server with the folder to write into, from the build folder:
//   xvfb-run -s "-screen 0 1280x900x24" tests/help/test_help_screenshots ../docs

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

#include "windows/ohje.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QApplication app(argc, argv);
    TOhje help(nullptr);
    help.showContext(help::Contents);
    if (!QTest::qWaitForWindowExposed(&help)) return 1;
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("help-window.png");
    if (!help.grab().save(path)) return 1;
    std::printf("%s\n", qPrintable(path));
    return 0;
}
