#pragma once

// The settings window, the municipality register and the about window, opened in a running
// program as the operator opens them, with modal windows used as the operator uses them.

#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "app_test.h"

namespace settings_test {

using namespace app_test;

// Runs `work` from inside the modal loop once `window` is the active modal window, as the
// operator meets it. A window that never comes, or that `work` leaves open, is a failure, and the
// window is closed so that the test goes on.
inline void whenModal(const std::function<QWidget*()>& window, std::function<void()> work) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, window, work = std::move(work), waited] {
        QWidget* w = window();
        if (w && w->isVisible() && QApplication::activeModalWidget() == w &&
            QApplication::activeWindow() == w) {
            poll->deleteLater();
            poll->stop();
            work();
            QTimer::singleShot(5000, w, [w] {
                if (!w->isVisible()) return;
                ADD_FAILURE() << "the modal window was left open";
                w->close();
            });
            return;
        }
        if (++*waited > 500) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "the modal window did not appear";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    poll->start(10);
}

inline bool showActive(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

inline void clickTab(QTabWidget* tabs, QWidget* sheet) {
    const int index = tabs->indexOf(sheet);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// Clicks into a field, selects what it holds and types the text over it.
inline void typeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeText(text);
}

// Leaves the focused field as the Tab key does.
inline void leaveField() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

inline void click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// A check box is clicked on its box.
inline void clickBox(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

}  // namespace settings_test
