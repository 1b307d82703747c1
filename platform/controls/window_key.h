#pragma once

#include <QWidget>
#include <functional>

namespace ctl {

// A key of one window: `action` runs when `key` is pressed anywhere in `window` while it is the
// active window, before the focused control sees the key. The key means this in this window
// only; another window may give it a meaning of its own. It lives as long as the window.
void addWindowKey(QWidget& window, Qt::Key key, std::function<void()> action);

}  // namespace ctl
