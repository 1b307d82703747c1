#pragma once

#include <QObject>
#include <memory>

#include "radio/device_link.h"
#include "radio/device_settings.h"

struct s_rig;

namespace radio {

// The rig's worker: Hamlib's rig in the worker thread, its frequency and mode read each poll.
class RigWorker : public PollLoop {
    Q_OBJECT

  public:
    explicit RigWorker(DeviceSettings settings);
    ~RigWorker() override;

  signals:
    // The frequency in Hz and the log's mode of the rig's mode (empty: none of the log's).
    void read(double hz, const QString& mode);

  protected:
    bool openDevice() override;
    void closeDevice() override;
    bool readDevice() override;

  private:
    DeviceSettings settings_;
    s_rig* rig_ = nullptr;
};

// The rig as the window sees it: what it reads arrives on the window's thread.
class Rig : public QObject {
    Q_OBJECT

  public:
    // The settings name a model (configured()).
    explicit Rig(const DeviceSettings& settings);
    ~Rig() override;

    // A read at once, as the next poll would do it.
    void pollNow();

  signals:
    void read(double hz, const QString& mode);
    void answering(bool yes);
    // The device cannot be used here, and why (radio/poll_loop.h).
    void unusable(const QString& message);

  private:
    std::unique_ptr<DeviceLink> link_;
};

}  // namespace radio
