#include "keyer/ptt_key.h"

#include <QApplication>
#include <QKeyEvent>

namespace keyer {

PttKey::PttKey(Ptt& ptt, QObject* parent) : QObject(parent), ptt_(ptt) {
    qApp->installEventFilter(this);
}

void PttKey::addWindow(QWidget& window) {
    windows_ << &window;
}

bool PttKey::inWindows(QObject* watched) const {
    if (!watched->isWidgetType()) return false;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    return std::any_of(windows_.begin(), windows_.end(),
                       [window](const QPointer<QWidget>& w) { return w == window; });
}

// Every F12 event of the windows is this key's, before the focused control sees it.
bool PttKey::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Another program has taken the focus: its key-up will never come here.
    if (type == QEvent::ApplicationDeactivate) {
        if (held_) release();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F12) return false;
    const bool ours = inWindows(watched);
    if (!ours && !(type == QEvent::KeyRelease && held_)) return false;
    if (key->isAutoRepeat()) return true;
    if (type == QEvent::KeyPress) {
        held_ = true;
        ptt_.on();
    } else {
        release();
    }
    return true;
}

void PttKey::release() {
    held_ = false;
    ptt_.off();
}

}  // namespace keyer
