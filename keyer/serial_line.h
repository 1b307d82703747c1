#pragma once

#include <QSerialPort>
#include <memory>

#include "keyer/ptt_line.h"

namespace keyer {

// A serial port that keys with RTS alone: no data, no other line, the port's default framing.
class SerialLine : public PttLine {
  public:
    // Opens the device file; throws PortError naming `portti` and the device.
    SerialLine(const QString& portti, const QString& device);
    void setKeyed(bool keyed) override;

  private:
    QString portti_;
    QSerialPort port_;
};

}  // namespace keyer
