#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) run `close` in the message loop,
// once, as the operator's own close would run: the handler itself only writes the signal's
// number into a pipe, and a notifier of the loop reads it. Later signals are read and let be,
// so that a second one does not cut the close short. One at a time; the earlier handlers come
// back when it goes.
class CloseOnSignals {
  public:
    explicit CloseOnSignals(std::function<void()> close);
    ~CloseOnSignals();
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

  private:
    void readSignals();

    std::function<void()> close_;
    bool closing_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};
