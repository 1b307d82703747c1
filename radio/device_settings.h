#pragma once

#include <QString>

namespace radio {

// The rig or the rotator as the working directory's tuiskuri.ini names it, in its own group:
// [radio] for the rig, [roottori] for the rotator. The other groups of the file belong to others
// and are left as they are.
struct DeviceSettings {
    int model = 0;   // Hamlib's model number; 0: no device
    QString device;  // a serial device ("/dev/ttyUSB0") or a rigctld or rotctld "host:port"
    int speed = 0;   // of a serial device, in baud; 0: the model's own
    bool polling = true;

    bool configured() const { return model > 0; }
    friend bool operator==(const DeviceSettings&, const DeviceSettings&) = default;
};

enum class Device { Rig, Rotator };

// tuiskuri.ini in the directory.
QString settingsPath(const QString& directory);
DeviceSettings readSettings(const QString& directory, Device device);
// Empty when written; otherwise the Finnish message naming the file.
QString writeSettings(const QString& directory, Device device, const DeviceSettings& settings);

}  // namespace radio
