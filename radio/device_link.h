#pragma once

#include <QThread>

#include "radio/poll_loop.h"

namespace radio {

// A device's worker in a thread of its own, from the start to the end of the link. Everything the
// window asks of the worker is queued to that thread; everything the worker tells arrives
// queued on the window's.
class DeviceLink {
  public:
    // Takes the worker, moves it to the new thread and starts its reading there.
    explicit DeviceLink(PollLoop* worker);
    // Closes the device in its thread and waits for the thread; at most as long as a Hamlib
    // call that is under way takes to time out.
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    void pollNow();
    // Runs `work` on the worker in its thread.
    template <class Work>
    void queue(Work work) {
        QMetaObject::invokeMethod(worker_, std::move(work), Qt::QueuedConnection);
    }

  private:
    QThread thread_;
    PollLoop* worker_;
};

}  // namespace radio
