#pragma once

#include <QObject>
#include <memory>

#include "radio/device_link.h"
#include "radio/device_settings.h"

struct s_rot;

namespace radio {

// The rotator's worker: Hamlib's rotator in the worker thread, its azimuth read each poll.
class RotatorWorker : public PollLoop {
    Q_OBJECT

  public:
    explicit RotatorWorker(DeviceSettings settings);
    ~RotatorWorker() override;

    // In the worker thread: turns the antenna to the azimuth (degrees, elevation 0).
    void turnTo(double azimuth);

  signals:
    void heading(double azimuth);
    // The rotator took the azimuth as its target.
    void turning(double azimuth);

  protected:
    bool openDevice() override;
    void closeDevice() override;
    bool readDevice() override;

  private:
    DeviceSettings settings_;
    s_rot* rot_ = nullptr;
};

// The rotator as the window sees it. Turning opens it on demand, also with polling off.
class Rotator : public QObject {
    Q_OBJECT

  public:
    // The settings name a model (configured()).
    explicit Rotator(const DeviceSettings& settings);
    ~Rotator() override;

    void pollNow();
    // Queued to the worker; `turning` or `answering(false)` tells how it went.
    void turnTo(double azimuth);

  signals:
    void heading(double azimuth);
    void turning(double azimuth);
    void answering(bool yes);
    // The device cannot be used here, and why (radio/poll_loop.h).
    void unusable(const QString& message);

  private:
    RotatorWorker* worker_;
    std::unique_ptr<DeviceLink> link_;
};

}  // namespace radio
