#include <gtest/gtest.h>

#include <QApplication>

#include "platform/controls/qt_translations.h"

// Window tests share one application object on the offscreen platform, with Qt's own texts in
// Finnish as the program has them.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ctl::installQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
