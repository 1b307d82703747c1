#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace keyer {

// A port that failed, with the whole text the operator is shown: what failed in Finnish, then
// the port's own report in the form "text (Error: code) ".
class PortError {
  public:
    explicit PortError(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The port's own report of a failure: "Error accessing specified device (Error: 2) ". The code
// is the system's error number, -1 where there is none.
QString portReport(const QString& text, int code);

// One line that keys the transmitter, open (or claimed) for as long as this object lives:
// destroying it closes the device. The serial port keys with RTS, the parallel port with the
// data byte 0x37 (keyed) and 0x38 (not keyed).
class PttLine {
  public:
    virtual ~PttLine() = default;
    // Throws PortError.
    virtual void setKeyed(bool keyed) = 0;
};

// Opens the line that a value of the setting `Portti` names; throws PortError.
using LineOpener = std::function<std::unique_ptr<PttLine>(const QString& portti)>;

}  // namespace keyer
