#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "keyer/ptt_line.h"

// The keying lines that PTT opens: the devices that the setting `Portti` names, or the
// replacement that a test installs.
namespace keyer {

// The line that PTT uses for `portti`: the replacement when one is set, otherwise the device.
std::unique_ptr<PttLine> openLine(const QString& portti);

// The device behind `portti` in the device folder: a serial port ("Com1", "USB0", "ACM0")
// or the first parallel port ("Lpt1", parport0). Throws PortError, also for a name that stands
// for no device.
std::unique_ptr<PttLine> openDevice(const QString& portti);

// Replaces the lines that openLine() gives (a test's recording fake); an empty opener brings the
// devices back. Returns the one in use.
LineOpener setLineOpener(LineOpener opener);

// The folder of the device files, /dev; a test points it at a folder of its own, since
// machines differ in which devices they have. Returns the one in use.
QString setDeviceFolder(QString folder);

// The choices of the settings' port: "Com1" … "Com4", the USB serial adapters plugged in now
// ("USB0", "ACM0", ...) and "Lpt1".
QStringList portChoices();

}  // namespace keyer
