#include "radio/rotator.h"

#include <hamlib/rotator.h>

#include "radio/hamlib_models.h"

namespace radio {

RotatorWorker::RotatorWorker(DeviceSettings settings)
    : PollLoop(settings.polling), settings_(std::move(settings)) {}

RotatorWorker::~RotatorWorker() {
    closeDevice();
}

bool RotatorWorker::openDevice() {
    rot_ = rot_init(rot_model_t(settings_.model));
    if (!rot_) return false;
    for (const auto& [name, value] : hamlibConf(settings_, "rot_pathname"))
        rot_set_conf(rot_, rot_token_lookup(rot_, name), value.constData());
    if (rot_open(rot_) == RIG_OK) return true;
    rot_cleanup(rot_);
    rot_ = nullptr;
    return false;
}

void RotatorWorker::closeDevice() {
    if (!rot_) return;
    rot_close(rot_);
    rot_cleanup(rot_);
    rot_ = nullptr;
}

bool RotatorWorker::readDevice() {
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    if (rot_get_position(rot_, &azimuth, &elevation) != RIG_OK) return false;
    emit heading(azimuth);
    return true;
}

void RotatorWorker::turnTo(double azimuth) {
    if (!ensureOpen()) return;
    if (rot_set_position(rot_, azimuth_t(azimuth), 0) != RIG_OK) {
        lost();
        return;
    }
    emit turning(azimuth);
    answered();
}

Rotator::Rotator(const DeviceSettings& settings)
    : worker_((loadHamlib(), new RotatorWorker(settings))) {
    connect(worker_, &RotatorWorker::heading, this, &Rotator::heading, Qt::QueuedConnection);
    connect(worker_, &RotatorWorker::turning, this, &Rotator::turning, Qt::QueuedConnection);
    connect(worker_, &PollLoop::answering, this, &Rotator::answering, Qt::QueuedConnection);
    link_ = std::make_unique<DeviceLink>(worker_);
}

Rotator::~Rotator() = default;

void Rotator::pollNow() {
    link_->pollNow();
}

void Rotator::turnTo(double azimuth) {
    // A bearing of 360 is north, which every rotator knows as 0.
    const double north = azimuth >= 360 ? azimuth - 360 : azimuth;
    link_->queue([worker = worker_, north] { worker->turnTo(north); });
}

}  // namespace radio
