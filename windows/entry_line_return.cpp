/*
 * Keeps one replaceable function for the whole program and lets F11 in a window call it once that
 * window has agreed to close.
 */
#include "windows/entry_line_return.h"

#include "platform/controls/window_key.h"

namespace back {

namespace {

// A static inside the function is made at the first call, so it is ready whatever the order of
// static initialisation.
std::function<void()>& way() {
    static std::function<void()> current;
    return current;
}

}  // namespace

std::function<void()> setToEntryLine(std::function<void()> replacement) {
    std::function<void()> previous = std::move(way());
    way() = std::move(replacement);
    return previous;
}

void toEntryLine() {
    if (way()) way()();
}

void installF11(QWidget& window, std::function<bool()> leave) {
    ctl::addWindowKey(window, Qt::Key_F11, [leave = std::move(leave)] {
        if (!leave || leave()) toEntryLine();
    });
}

}  // namespace back
