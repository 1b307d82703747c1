/*
 * Turns a port name into an open keying line. openLine() asks the installed replacement, or else
 * openDevice(), which chooses the kind of line and its path in the device folder. The replacement
 * and the folder are shared by the whole process, and their setters hand back the old value so
 * that a caller can restore it.
 */
#include "keyer/port_lines.h"

#include <QDir>
#include <QSerialPortInfo>
#include <cerrno>

#include "keyer/parallel_line.h"
#include "keyer/port_names.h"
#include "keyer/serial_line.h"

namespace keyer {

namespace {

LineOpener& replacement() {
    static LineOpener current;
    return current;
}

QString& deviceFolder() {
    static QString folder = QStringLiteral("/dev");
    return folder;
}

QString devicePath(const QString& name) {
    return QDir(deviceFolder()).filePath(name);
}

}  // namespace

std::unique_ptr<PttLine> openLine(const QString& portti) {
    if (replacement()) return replacement()(portti);
    return openDevice(portti);
}

std::unique_ptr<PttLine> openDevice(const QString& portti) {
    // "Lpt1" gives /dev/parport0 here; "com2" goes on to serialDevice() and gives /dev/ttyS1.
    if (isParallelPort(portti)) {
        return std::make_unique<ParallelLine>(portti, devicePath(QStringLiteral("parport0")));
    }
    const QString device = serialDevice(portti);
    if (device.isEmpty()) {
        // No system call has failed at this point, so the error number is supplied: ENOENT, as for
        // a device file that does not exist.
        const QString report =
            portReport(QStringLiteral("Error accessing specified device"), ENOENT);
        throw PortError(
            QStringLiteral("Tietoliikenneporttia \"%1\" ei ole: %2").arg(portti, report));
    }
    return std::make_unique<SerialLine>(portti, devicePath(device));
}

LineOpener setLineOpener(LineOpener opener) {
    LineOpener previous = std::move(replacement());
    replacement() = std::move(opener);
    return previous;
}

QString setDeviceFolder(QString folder) {
    return std::exchange(deviceFolder(), std::move(folder));
}

QStringList portChoices() {
    QStringList adapters;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        const QString name = portOfDevice(port.portName());
        // Built-in ports are left out because the fixed list below already holds all four; ttyS0
        // would otherwise show "Com1" twice.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("Com"))) adapters << name;
    }
    adapters.sort();
    return QStringList{QStringLiteral("Com1"), QStringLiteral("Com2"), QStringLiteral("Com3"),
                       QStringLiteral("Com4")} +
           adapters + QStringList{QStringLiteral("Lpt1")};
}

}  // namespace keyer
