#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "radio/device_settings.h"

namespace radio {

// A model of Hamlib's own list, as the settings offer it.
struct Model {
    int number;
    QString maker, name;
};

// Loads Hamlib's backends once, silences its debug output and sets the numeric locale that
// Hamlib needs; called on the window's thread before any device's thread starts (the device
// clients and the model lists call it first). Where Hamlib is missing it does nothing more: each
// later use of the library throws the failure (radio/hamlib.h).
void loadHamlib();

// The settings as Hamlib's configuration of a rig or a rotator, each a token's name and value:
// the device under `pathToken` ("rig_pathname", "rot_pathname"), the speed when set, and the
// short timeout without retries that both kinds of device use.
std::vector<std::pair<const char*, QByteArray>> hamlibConf(const DeviceSettings& settings,
                                                           const char* pathToken);

// Every rig or rotator model that Hamlib knows, by number. Throws tbl::EngineError naming the
// library where Hamlib is missing.
std::vector<Model> models(Device device);

// The network models that talk to rigctld and rotctld at a "host:port".
int networkModel(Device device);

}  // namespace radio
