/*
 * Reads a rig through Hamlib in a worker object and hands the results to the window's object by
 * queued signals. RigWorker supplies the open, read and close steps that PollLoop calls, with rig_
 * non-null only while a handle is held. Rig makes the worker, connects it and gives it to a
 * DeviceLink.
 */
#include "radio/rig.h"

#include "radio/hamlib.h"

#include "radio/hamlib_models.h"
#include "radio/rig_mode.h"

namespace radio {

RigWorker::RigWorker(DeviceSettings settings)
    : PollLoop(settings.polling), settings_(std::move(settings)) {}

RigWorker::~RigWorker() {
    // After stop() has closed the rig, rig_ is null and this does nothing.
    closeDevice();
}

bool RigWorker::openDevice() {
    const Hamlib& h = hamlib();
    rig_ = h.rig_init(rig_model_t(settings_.model));
    if (!rig_) return false;
    for (const auto& [name, value] : hamlibConf(settings_, "rig_pathname"))
        h.rig_set_conf(rig_, h.rig_token_lookup(rig_, name), value.constData());
    // Every poll asks the rig itself: a value of Hamlib's cache would follow the knob late.
    h.rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
    if (h.rig_open(rig_) == RIG_OK) return true;
    // PollLoop calls closeDevice() only for a device that opened, so a failed open frees its
    // handle here.
    h.rig_cleanup(rig_);
    rig_ = nullptr;
    return false;
}

void RigWorker::closeDevice() {
    if (!rig_) return;
    hamlib().rig_close(rig_);
    hamlib().rig_cleanup(rig_);
    rig_ = nullptr;
}

bool RigWorker::readDevice() {
    freq_t hz = 0;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    const Hamlib& h = hamlib();
    if (h.rig_get_freq(rig_, RIG_VFO_CURR, &hz) != RIG_OK) return false;
    if (h.rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width) != RIG_OK) return false;
    emit read(hz, modeEcho(mode));
    return true;
}

Rig::Rig(const DeviceSettings& settings) {
    loadHamlib();
    auto* worker = new RigWorker(settings);
    connect(worker, &RigWorker::read, this, &Rig::read, Qt::QueuedConnection);
    connect(worker, &PollLoop::answering, this, &Rig::answering, Qt::QueuedConnection);
    connect(worker, &PollLoop::unusable, this, &Rig::unusable, Qt::QueuedConnection);
    link_ = std::make_unique<DeviceLink>(worker);
}

Rig::~Rig() = default;

void Rig::pollNow() {
    link_->pollNow();
}

}  // namespace radio
