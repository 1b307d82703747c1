#include "radio/rotator.h"

#include <hamlib/rotator.h>

#include "radio/hamlib_models.h"

namespace radio {

namespace {

void setConf(ROT* rot, const char* name, const QString& value) {
    if (!value.isEmpty())
        rot_set_conf(rot, rot_token_lookup(rot, name), value.toUtf8().constData());
}

}  // namespace

RotatorWorker::RotatorWorker(DeviceSettings settings)
    : PollLoop(settings.polling), settings_(std::move(settings)) {}

RotatorWorker::~RotatorWorker() {
    closeDevice();
}

bool RotatorWorker::openDevice() {
    rot_ = rot_init(rot_model_t(settings_.model));
    if (!rot_) return false;
    setConf(rot_, "rot_pathname", settings_.device);
    if (settings_.speed > 0) setConf(rot_, "serial_speed", QString::number(settings_.speed));
    setConf(rot_, "timeout", QStringLiteral("1000"));
    setConf(rot_, "retry", QStringLiteral("0"));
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
