// Runs the program's start-up in the directory given as the argument, in a process of its own.
// Started, it shows the main window, prints "ready" and keeps running (and holding the tables)
// until its standard input ends. When start-up ends on an error, the message goes to standard
// error and the exit status is 1.

#include <QApplication>
#include <cstdio>

#include "app/startup.h"
#include "platform/controls/qt_translations.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctl::installQtTranslations(app);
    QString message;
    StartupHooks hooks;
    hooks.showError = [&](const QString& m) { message = m; };
    const auto program = startTuiskuri(QString::fromLocal8Bit(argv[1]), hooks);
    if (!program) {
        std::fputs(message.toUtf8().constData(), stderr);
        return 1;
    }
    program->Kilpalomake->show();
    std::puts("ready");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
