// Runs the program in the directory given as the first argument and logs one QSO as the operator
// does: the second argument typed into the entry line, Enter, F2, and the message loop's turn
// after it. Then it prints "logged" and waits, holding the tables, until it is killed. With a
// third argument "before-totals" it prints "logged" right after F2, before that turn stores the
// QSO's totals. A message that would have needed an answer goes to standard error instead, and
// the program ends with status 1.

#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/qt_translations.h"
#include "platform/controls/show_error.h"

namespace {

[[noreturn]] void fail(const QString& message) {
    std::fputs(message.toUtf8().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    const bool beforeTotals = argc == 4 && std::strcmp(argv[3], "before-totals") == 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctl::installQtTranslations(app);
    ctl::setErrorSink([](QWidget*, const QString& message) { fail(message); });
    msg::setInformationSink([](QWidget*, const QString& message) { fail(message); });
    StartupHooks hooks;
    hooks.showError = [](const QString& message) { fail(message); };
    const auto program = startTuiskuri(QString::fromLocal8Bit(argv[1]), hooks);
    TKilpalomake& window = *program->Kilpalomake;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) fail(QStringLiteral("the window did not show"));

    QTest::keyClicks(window.Edit1, QString::fromLocal8Bit(argv[2]));
    QTest::keyClick(window.Edit1, Qt::Key_Return);
    QTest::keyClick(window.Edit1, Qt::Key_F2);
    if (!beforeTotals) QApplication::processEvents();
    std::puts("logged");
    std::fflush(stdout);
    for (;;) pause();
}
