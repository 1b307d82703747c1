#pragma once

#include <QString>

// The names of the setting `Portti` (at most four characters) and the devices they stand for.
namespace keyer {

// "Lpt1" (a value beginning with "L") is the first parallel port; every other value names a
// serial port.
bool isParallelPort(const QString& portti);

// The device file of a serial port name: "Com1" … "Com4" are "ttyS0" … "ttyS3", "USB0" …
// "USB9" are the USB serial adapters "ttyUSB0" …, "ACM0" … "ACM9" the modem-class adapters
// "ttyACM0" …; letters in either case. Empty for any other name.
QString serialDevice(const QString& portti);

// The other way, for the choices of the settings: "ttyUSB3" is "USB3". Empty for a device that
// no name stands for.
QString portOfDevice(const QString& device);

}  // namespace keyer
