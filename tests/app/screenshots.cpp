// Makes the screenshots of docs/: the main window at 1280 x 900 on a contest of 1,200 QSOs with
// the echoes of a typed line (main-window.png), and the save dialog over it (save-dialog.png).
// Run it on a virtual X server with the folder to write into, from the build folder, in a
// Finnish locale (Qt's file dialog shows sizes and dates in the desktop's own):
//   LANG=fi_FI.UTF-8 xvfb-run -s "-screen 0 1280x900x24" tests/app/test_app_screenshots ../docs
// The settings go to a folder of the run: the window starts where the program starts it.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/startup.h"
#include "busy_contest.h"
#include "platform/controls/qt_translations.h"

namespace {

int fail(const QString& message) {
    std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
}

bool save(QWidget& widget, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!widget.grab().save(path)) return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    ctl::installQtTranslations(app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    WorkDir dir;
    app_test::addBusyContest(dir, 2, 1200);
    QString error;
    StartupHooks hooks;
    hooks.showError = [&error](const QString& message) { error = message; };
    const std::unique_ptr<Tuiskuri> program = startTuiskuri(dir.path(), hooks);
    if (!program) return fail(error);
    TKilpalomake& window = *program->Kilpalomake;
    window.setGeometry(0, 0, 1280, 900);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return fail(QStringLiteral("no window"));
    window.Laskeuudelleen1Click();  // the new-square marks and the totals
    window.DBGrid1->scrollToBottom();
    QTest::keyClicks(window.Edit1, QStringLiteral("oh9qzx kp14ra 599s 599 640o"));
    QTest::keyClick(window.Edit1, Qt::Key_Return);
    if (!save(window, folder, "main-window.png")) return fail(QStringLiteral("main-window.png"));

    // The dialog opens in the current folder: the working directory, as when the program runs,
    // with the logs of earlier contests.
    QDir::setCurrent(dir.path());
    QDir().mkdir(QStringLiteral("vanhat lokit"));
    for (const char* earlier : {"VHF-testi_toukokuu_2023.edi", "UHF-testi_kesakuu_2023.edi"}) {
        QFile log(QString::fromLatin1(earlier));
        if (!log.open(QIODevice::WriteOnly) || log.write("[REG1TEST;1]\r\n") < 0) {
            return fail(log.fileName());
        }
    }
    bool dialogSaved = false;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialogSaved =
            QTest::qWaitForWindowExposed(dialog) && save(*dialog, folder, "save-dialog.png");
        dialog->reject();
    });
    window.MuodostaIDEfile1Click();
    if (!dialogSaved) return fail(QStringLiteral("save-dialog.png"));
    return 0;
}
