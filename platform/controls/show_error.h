#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ctl {

// Shows an error in the standard error box ("Virhe"). Every control and every handler that the
// window system calls reports errors through here, so that a test can catch the message.
void showError(QWidget* parent, const QString& message);

// Replaces what showError does; an empty sink brings the error box back. Returns the sink that
// was in use.
using ErrorSink = std::function<void(QWidget* parent, const QString& message)>;
ErrorSink setErrorSink(ErrorSink sink);

// Runs the work of a handler that the window system called: an error of the table engine (or
// any other exception) is shown with showError, a silent stop ends the work without a message.
// Nothing is thrown on into the event loop. Returns true when the work ran to its end.
bool guarded(QWidget* parent, const std::function<void()>& work);

}  // namespace ctl
