/*
 * Turns QSO values into lines separated by "/" and appends them to a file with POSIX calls.
 * BackupAppender opens the file at the first append, gathers encoded lines in memory and writes
 * them in blocks, the rest at close(). The sizes noted at opening and after each full write are
 * the points the file is cut back to on failure. An error can therefore surface at a later append
 * than that of the line it concerns, or at close().
 */
#include "db/backup_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/table/cp1252.h"
#include "platform/table/errors.h"
#include "platform/table/text_format.h"

using namespace tbl;

namespace {

// The cause of a failed file operation as the operator can act on it.
QString causeOf(int error) {
    switch (error) {
        case ENOSPC:
            return QStringLiteral("levy on täynnä");
        case EDQUOT:
            return QStringLiteral("käyttäjän levytilakiintiö on täynnä");
        case EFBIG:
            return QStringLiteral("tiedosto on suurin sallittu");
        case EROFS:
            return QStringLiteral("levy on vain luettavissa");
        case EACCES:
        case EPERM:
            return QStringLiteral("ei kirjoitusoikeutta");
        case EISDIR:
            return QStringLiteral("samanniminen hakemisto on tiedoston paikalla");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("hakemistoa ei ole");
        case EIO:
            return QStringLiteral("levyn luku- tai kirjoitusvirhe");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The error number is passed in because the cut back, made before the message is built, may
// overwrite errno. partLineLeft tells that this cut failed too.
[[noreturn]] void fail(const QString& path, int error, bool partLineLeft = false) {
    QString message =
        QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(path, causeOf(error));
    if (partLineLeft) message += QStringLiteral("; tiedoston loppuun jäi vajaa rivi");
    throw EngineError(message);
}

// Writes all of bytes; false with errno set when the system takes less.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        // A signal came before any byte was taken, so the same bytes are offered again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so a full disk is given as the cause.
            if (written == 0) errno = ENOSPC;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

}  // namespace

QString backupLine(const BackupValues& v) {
    const QDate zeroDate(1899, 12, 30);
    const QTime midnight(0, 0);
    const QStringList values{
        v.call,
        text::formatDate(v.date.isValid() ? v.date : zeroDate),
        text::formatTime(v.start.isValid() ? v.start : midnight),
        text::formatTime(v.end.isValid() ? v.end : midnight),
        v.mode,
        v.sent,
        v.received,
        text::formatNumber(v.municipality.value_or(0)),
        v.locator,
        text::formatNumber(v.distance.value_or(0)),
        text::formatNumber(v.points),
    };
    return values.join(QLatin1Char('/'));
}

BackupAppender::~BackupAppender() {
    try {
        close();
    } catch (const EngineError&) {
        // A destructor has no one to tell: the file is cut back all the same.
    }
}

void BackupAppender::append(const BackupValues& values) {
    if (fd_ < 0) open();
    waiting_ += cp1252::encode(backupLine(values)) + "\r\n";
    constexpr qsizetype kBlock = 64 * 1024;
    if (waiting_.size() >= kBlock) flush();
}

void BackupAppender::open() {
    const QByteArray name = QFile::encodeName(path_);
    fd_ = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) fail(path_, errno);
    struct stat before {};
    if (::fstat(fd_, &before) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        fail(path_, error);
    }
    start_ = end_ = before.st_size;
}

// Lines that the system takes only in part (a full disk) are cut off again, so that the file
// ends in whole lines and the next line starts on a line of its own.
void BackupAppender::flush() {
    // Emptied before the write: the lines of a failed block are dropped, and close() does not
    // write them a second time.
    const QByteArray lines = std::exchange(waiting_, QByteArray());
    if (!writeAll(fd_, lines)) {
        const int error = errno;
        // If end_ is 1000 and only 300 of 500 bytes were taken, the file is 1300 bytes long and
        // goes back to 1000.
        fail(path_, error, ::ftruncate(fd_, end_) != 0);
    }
    end_ += lines.size();
}

void BackupAppender::close() {
    if (fd_ < 0) return;
    std::exception_ptr failed;
    try {
        flush();
    } catch (const EngineError&) {
        failed = std::current_exception();
    }
    // Cleared first, so that a second close(), such as the destructor's after a failure, returns
    // at once.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && !failed) {
        const int error = errno;
        // The descriptor is gone by now, so the file is cut by its path.
        fail(path_, error, ::truncate(QFile::encodeName(path_).constData(), start_) != 0);
    }
    // A failed flush is reported only after the descriptor is released, and it takes precedence
    // over an error from closing.
    if (failed) std::rethrow_exception(failed);
}

void appendBackupLine(const QString& path, const BackupValues& values) {
    BackupAppender file(path);
    file.append(values);
    // Closed here and not by the destructor, which would swallow the error.
    file.close();
}
