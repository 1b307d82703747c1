#include "keyer/serial_line.h"

#include <cerrno>

namespace keyer {

namespace {

// The port's report of a failed open, in the words that the operator's documentation uses.
QString openFailure(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
        case QSerialPort::PermissionError:
        case QSerialPort::OpenError:
        case QSerialPort::ResourceError:
            return QStringLiteral("Error accessing specified device");
        case QSerialPort::UnsupportedOperationError:
            return QStringLiteral("Invalid device handle, access denied");
        default:
            return QStringLiteral("Error updating DataControlBlock");
    }
}

// The system's error number of the call that just failed, -1 when it left none.
int lastSystemError() {
    return errno != 0 ? errno : -1;
}

}  // namespace

SerialLine::SerialLine(const QString& portti, const QString& device) : portti_(portti) {
    port_.setPortName(device);
    errno = 0;
    if (!port_.open(QIODevice::ReadWrite)) {
        const int code = lastSystemError();
        throw PortError(QStringLiteral("Sarjaporttia %1 (%2) ei voi avata: %3")
                            .arg(portti, device, portReport(openFailure(port_.error()), code)));
    }
}

void SerialLine::setKeyed(bool keyed) {
    errno = 0;
    if (!port_.setRequestToSend(keyed)) {
        const int code = lastSystemError();
        throw PortError(QStringLiteral("Sarjaportin %1 (%2) RTS-linjaa ei voi %3: %4")
                            .arg(portti_, port_.portName(),
                                 keyed ? QStringLiteral("nostaa") : QStringLiteral("laskea"),
                                 portReport(QStringLiteral("EscapeCommFunction failure"), code)));
    }
}

}  // namespace keyer
