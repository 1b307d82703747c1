#pragma once

#include <QWidget>
#include <functional>

// F11 takes the operator from every window back to the main window's free-form entry line. The
// main window is above the other windows, so start-up hands them the way back once it has made
// the main window (a test may set it too).
namespace back {

// Sets the way back; an empty one does nothing. Returns the one that was in use.
std::function<void()> setToEntryLine(std::function<void()> way);

// Goes back to the entry line.
void toEntryLine();

// F11 in `window`: first `leave`, the window's own way of closing, then back to the entry line.
// When `leave` answers false the window stayed open, and the focus stays in it too. Without
// `leave` the window stays open behind the main window.
void installF11(QWidget& window, std::function<bool()> leave = {});

}  // namespace back
