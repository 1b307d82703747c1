#include "radio/rig.h"

#include <hamlib/rig.h>

#include "radio/hamlib_models.h"
#include "radio/rig_mode.h"

namespace radio {

RigWorker::RigWorker(DeviceSettings settings)
    : PollLoop(settings.polling), settings_(std::move(settings)) {}

RigWorker::~RigWorker() {
    closeDevice();
}

bool RigWorker::openDevice() {
    rig_ = rig_init(rig_model_t(settings_.model));
    if (!rig_) return false;
    for (const auto& [name, value] : hamlibConf(settings_, "rig_pathname"))
        rig_set_conf(rig_, rig_token_lookup(rig_, name), value.constData());
    // Every poll asks the rig itself: a value of Hamlib's cache would follow the knob late.
    rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
    if (rig_open(rig_) == RIG_OK) return true;
    rig_cleanup(rig_);
    rig_ = nullptr;
    return false;
}

void RigWorker::closeDevice() {
    if (!rig_) return;
    rig_close(rig_);
    rig_cleanup(rig_);
    rig_ = nullptr;
}

bool RigWorker::readDevice() {
    freq_t hz = 0;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    if (rig_get_freq(rig_, RIG_VFO_CURR, &hz) != RIG_OK) return false;
    if (rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width) != RIG_OK) return false;
    emit read(hz, modeEcho(mode));
    return true;
}

Rig::Rig(const DeviceSettings& settings) {
    loadHamlib();
    auto* worker = new RigWorker(settings);
    connect(worker, &RigWorker::read, this, &Rig::read, Qt::QueuedConnection);
    connect(worker, &PollLoop::answering, this, &Rig::answering, Qt::QueuedConnection);
    link_ = std::make_unique<DeviceLink>(worker);
}

Rig::~Rig() = default;

void Rig::pollNow() {
    link_->pollNow();
}

}  // namespace radio
