/*
 * Binds a key to an action through a QShortcut that the window owns, so both go with it.
 */
#include "platform/controls/window_key.h"

#include <QShortcut>

namespace ctl {

void addWindowKey(QWidget& window, Qt::Key key, std::function<void()> action) {
    auto* shortcut = new QShortcut(QKeySequence(key), &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, std::move(action));
}

}  // namespace ctl
