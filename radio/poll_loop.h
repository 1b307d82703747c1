#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "radio/backoff.h"

namespace radio {

// The part of a device's worker that every device shares. It lives in the device's own thread,
// where every Hamlib call is made, so that a slow or silent device never holds up the window.
// It reads the device every half second while it answers; one that does not answer is closed
// and tried again after the back-off's wait, without a message per try: `answering` tells the
// window once when the answer stops and once when it comes back. A device that cannot be used
// at all here (Hamlib is missing) does not answer either, and `unusable` tells why, once.
class PollLoop : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::milliseconds kInterval{500};

    explicit PollLoop(bool polling);

    // Run in the worker thread (queued from the window's).
    void start();    // the first read at once, then the timer's
    void pollNow();  // a read at once, whatever the timer or the back-off waits for
    void stop();     // the device closed and the timer stopped, before the thread ends

  signals:
    void answering(bool yes);
    // After the first `answering(false)`: the message of the library that could not be opened.
    void unusable(const QString& message);

  protected:
    // In the worker thread. True when the device opened (or read) and answered. Opening throws
    // tbl::EngineError where the library is missing.
    virtual bool openDevice() = 0;
    virtual void closeDevice() = 0;
    // Reads the device and signals what it read.
    virtual bool readDevice() = 0;

    // For a command of the window: the device open, or false after reporting it lost.
    bool ensureOpen();
    // A command or a read failed: the device is closed and tried again after the back-off.
    void lost();
    // A command or a read succeeded.
    void answered();

  private:
    void poll();
    void report(bool yes);

    QTimer* timer_;
    Backoff backoff_;
    bool polling_;
    bool open_ = false;
    std::optional<bool> answering_;
    bool toldUnusable_ = false;
};

}  // namespace radio
