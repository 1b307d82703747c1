#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "app_test.h"

namespace windows_test {

// The program on a working directory whose newest contest has `ownLocator` as its own locator,
// the main window shown and active.
class Program : public ::testing::Test {
  protected:
    void start(const QString& ownLocator = QStringLiteral("KP20LE")) {
        app_test::addContest(dir, {2, "2024-05-07", "VHF-testi", "VHF-testi", ownLocator, 0});
        ASSERT_TRUE(session.startAndShow());
    }
    void TearDown() override {
        EXPECT_TRUE(session.errors.isEmpty()) << session.errors.join('\n').toStdString();
    }

    WorkDir dir;
    app_test::Session session{dir};
};

// Shows a window as its menu item does and waits until it is the active window.
inline bool showActive(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowActive(window);
}

// Replaces the text of a locator edit as the user does: selects it all, deletes it, types.
inline void typeLocator(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

}  // namespace windows_test
