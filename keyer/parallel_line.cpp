/*
 * Keys by writing one byte to the port's data register with ppdev ioctls. The constructor opens
 * and then claims the port, which PPWDATA requires, and the destructor undoes both in reverse
 * order. A failed call ends in fail(), which throws.
 */
#include "keyer/parallel_line.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace keyer {

ParallelLine::ParallelLine(const QString& portti, const QString& device)
    : portti_(portti), device_(device) {
    fd_ = ::open(QFile::encodeName(device).constData(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) fail(QStringLiteral("ei voi avata"), errno);
    if (::ioctl(fd_, PPCLAIM) < 0) {
        // Saved first because close() may overwrite errno; closing is done here since a throwing
        // constructor gets no destructor call.
        const int code = errno;
        ::close(fd_);
        fd_ = -1;
        fail(QStringLiteral("ei voi varata"), code);
    }
}

ParallelLine::~ParallelLine() {
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
}

void ParallelLine::setKeyed(bool keyed) {
    unsigned char byte = keyed ? kKeyed : kNotKeyed;
    if (::ioctl(fd_, PPWDATA, &byte) < 0) {
        fail(QStringLiteral("ei voi kirjoittaa"), errno);
    }
}

void ParallelLine::fail(const QString& what, int code) const {
    throw PortError(QStringLiteral("Rinnakkaisporttia %1 (%2) %3: %4")
                        .arg(portti_, device_, what,
                             portReport(QString::fromLocal8Bit(std::strerror(code)), code)));
}

}  // namespace keyer
