/*
 * Turns SIGTERM and SIGHUP into a byte in a pipe that a Qt notifier drains in the event loop,
 * where the close callback runs at most once. The pipe and the saved handlers are shared by the
 * whole process.
 */
#include "app/close_on_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP};

// The pipe's ends; the handler may touch nothing else.
int pipeEnds[2] = {-1, -1};
struct sigaction earlier[kSignals.size()];

void onSignal(int number) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

CloseOnSignals::CloseOnSignals(std::function<void()> close) : close_(std::move(close)) {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readSignals(); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &earlier[i]);
}

CloseOnSignals::~CloseOnSignals() {
    if (!notifier_) return;
    notifier_.reset();
    // The handlers go back before the ends close, so a later signal finds no closed descriptor.
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &earlier[i], nullptr);
    for (int& end : pipeEnds) {
        ::close(end);
        end = -1;
    }
}

void CloseOnSignals::readSignals() {
    char bytes[16];
    // O_NONBLOCK ends this loop once the pipe is empty.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (closing_) return;
    closing_ = true;
    close_();
}
