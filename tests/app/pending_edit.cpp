// Runs the program in the directory given as the first argument and leaves work in progress, as
// the operator may leave it: "header" renames the current contest in the header, "grid"
// changes the first row's received report with the cell's editor still open, and "import"
// opens the EDI file given as the third argument with "Avaa..." and leaves its question
// unanswered. Then it prints "typed" and goes on as the program does, until it is closed. An
// error that would have been shown goes to standard error instead, and the program ends with
// status 1.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/log_files.h"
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

void announce() {
    std::puts("typed");
    std::fflush(stdout);
}

void typeIntoHeader(TKilpalomake& window) {
    QLineEdit* name = window.DBEdit2->lineEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Syystesti"));
}

void typeIntoGrid(TKilpalomake& window) {
    ctl::DBGrid* grid = window.DBGrid1;
    const QModelIndex received = grid->model()->index(0, grid->columnPosition("Rsts"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(received).center());
    // The first key opens the cell's editor in place of its text; the next goes to the editor.
    for (const char key : {'5', '7'}) QTest::keyClick(QApplication::focusWidget(), key);
    if (!grid->isEditing()) fail(QStringLiteral("the cell's editor did not open"));
}

// The file chosen in the open dialog; the import then asks its first question in a message box
// and waits for the answer in the box's own loop, where "typed" is printed.
void importUnanswered(TKilpalomake& window, const QString& file) {
    files::setOpenPathSink([file](QWidget*, const files::Request&) {
        return std::optional<files::Choice>(files::Choice{file, 1});
    });
    QTimer::singleShot(0, announce);
    window.ToolButton8Click();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctl::installQtTranslations(app);
    ctl::setErrorSink([](QWidget*, const QString& message) { fail(message); });
    msg::setInformationSink([](QWidget*, const QString& message) { fail(message); });
    StartupHooks hooks;
    hooks.showError = [](const QString& message) { fail(message); };
    const auto program = startTuiskuri(QString::fromLocal8Bit(argv[1]), hooks);
    TKilpalomake& window = *program->Kilpalomake;
    const QByteArray work = argv[2];
    const QString file = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTimer::singleShot(0, &window, [&window, work, file] {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) fail(QStringLiteral("the window did not show"));
        if (work == "import") {
            importUnanswered(window, file);
            return;
        }
        work == "grid" ? typeIntoGrid(window) : typeIntoHeader(window);
        announce();
    });
    return runMainWindow(*program);
}
