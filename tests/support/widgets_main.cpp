#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/controls/qt_translations.h"

// Window tests share one application object on the offscreen platform, with Qt's own texts in
// Finnish as the program has them. The settings that the program keeps for the user (and those
// of the programs that the tests start) go to a folder of this run, never to the user's own.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settings;
    if (!settings.isValid()) qFatal("no folder for the settings");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    ctl::installQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
