/*
 * Reads a rotator's azimuth and turns it, in the same split as the rig: a worker that makes the
 * Hamlib calls and a window object that relays its queued signals. A turn runs from
 * Rotator::turnTo() through the link's queue to the worker, which opens the device if needed.
 */
#include "radio/rotator.h"

#include "radio/hamlib.h"

#include "radio/hamlib_models.h"

namespace radio {

RotatorWorker::RotatorWorker(DeviceSettings settings)
    : PollLoop(settings.polling), settings_(std::move(settings)) {}

RotatorWorker::~RotatorWorker() {
    closeDevice();
}

bool RotatorWorker::openDevice() {
    const Hamlib& h = hamlib();
    rot_ = h.rot_init(rot_model_t(settings_.model));
    if (!rot_) return false;
    for (const auto& [name, value] : hamlibConf(settings_, "rot_pathname"))
        h.rot_set_conf(rot_, h.rot_token_lookup(rot_, name), value.constData());
    if (h.rot_open(rot_) == RIG_OK) return true;
    // A failed open leaves PollLoop with nothing to close, so the handle is freed here.
    h.rot_cleanup(rot_);
    rot_ = nullptr;
    return false;
}

void RotatorWorker::closeDevice() {
    if (!rot_) return;
    hamlib().rot_close(rot_);
    hamlib().rot_cleanup(rot_);
    rot_ = nullptr;
}

bool RotatorWorker::readDevice() {
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    if (hamlib().rot_get_position(rot_, &azimuth, &elevation) != RIG_OK) return false;
    emit heading(azimuth);
    return true;
}

void RotatorWorker::turnTo(double azimuth) {
    if (!ensureOpen()) return;
    if (hamlib().rot_set_position(rot_, azimuth_t(azimuth), 0) != RIG_OK) {
        lost();
        return;
    }
    emit turning(azimuth);
    // With polling on, this restarts the timer, so the next read comes kInterval after the
    // command.
    answered();
}

// The comma operator runs loadHamlib() before the worker exists.
Rotator::Rotator(const DeviceSettings& settings)
    : worker_((loadHamlib(), new RotatorWorker(settings))) {
    connect(worker_, &RotatorWorker::heading, this, &Rotator::heading, Qt::QueuedConnection);
    connect(worker_, &RotatorWorker::turning, this, &Rotator::turning, Qt::QueuedConnection);
    connect(worker_, &PollLoop::answering, this, &Rotator::answering, Qt::QueuedConnection);
    connect(worker_, &PollLoop::unusable, this, &Rotator::unusable, Qt::QueuedConnection);
    link_ = std::make_unique<DeviceLink>(worker_);
}

Rotator::~Rotator() = default;

void Rotator::pollNow() {
    link_->pollNow();
}

void Rotator::turnTo(double azimuth) {
    // A bearing of 360 is north, which every rotator knows as 0.
    const double north = azimuth >= 360 ? azimuth - 360 : azimuth;
    // The worker's pointer and the number are captured by value, because the call runs after this
    // method has returned.
    link_->queue([worker = worker_, north] { worker->turnTo(north); });
}

}  // namespace radio
