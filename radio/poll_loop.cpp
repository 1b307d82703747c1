/*
 * Runs a device as a cycle of open, read and wait: a single-shot timer is started anew after each
 * outcome, by answered() for kInterval or by lost() for the back-off's next wait. Commands from
 * derived workers go through the same ensureOpen(), lost() and answered(), so they shift the timer
 * too.
 */
#include "radio/poll_loop.h"

#include "platform/table/errors.h"

namespace radio {

PollLoop::PollLoop(bool polling) : timer_(new QTimer(this)), polling_(polling) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &PollLoop::poll);
}

void PollLoop::start() {
    if (polling_) poll();
}

void PollLoop::pollNow() {
    timer_->stop();
    poll();
}

void PollLoop::stop() {
    timer_->stop();
    if (open_) closeDevice();
    open_ = false;
}

void PollLoop::poll() {
    if (!ensureOpen()) return;
    if (readDevice()) {
        answered();
    } else {
        lost();
    }
}

bool PollLoop::ensureOpen() {
    if (open_) return true;
    QString why;
    try {
        open_ = openDevice();
    } catch (const tbl::EngineError& e) {
        why = e.message();
    }
    if (open_) return true;
    lost();
    // Told after lost(), so `answering(false)` goes out first.
    if (!why.isEmpty() && !toldUnusable_) {
        toldUnusable_ = true;
        emit unusable(why);
    }
    return false;
}

void PollLoop::lost() {
    if (open_) closeDevice();
    open_ = false;
    report(false);
    if (polling_) timer_->start(backoff_.next());
}

void PollLoop::answered() {
    backoff_.reset();
    report(true);
    if (polling_) timer_->start(kInterval);
}

void PollLoop::report(bool yes) {
    // answering_ starts empty, so the first outcome is told either way.
    if (answering_ == yes) return;
    answering_ = yes;
    emit answering(yes);
}

}  // namespace radio
