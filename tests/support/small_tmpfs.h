#pragma once

// A real full disk for the tests of what the program does when a write runs out of space: a
// small tmpfs mounted on a folder of its own under /tmp for as long as the object lives.
// Mounting needs root (CI runs as root). Where it is not permitted, a test that needs the disk
// skips with the reason, except under CI, where it fails: there the test must run.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

class SmallTmpfs {
  public:
    explicit SmallTmpfs(qint64 bytes) {
        if (!mountPoint_.isValid()) {
            whyNot_ = "no mount point: " + mountPoint_.errorString().toStdString();
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        if (::mount("tuiskuri-test", point().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            whyNot_ = "a tmpfs cannot be mounted here: " + std::string(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs() {
        if (mounted_) ::umount2(point().constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNotMounted() const { return whyNot_; }
    QString path() const { return mountPoint_.path(); }
    QString path(const QString& file) const { return QDir(path()).filePath(file); }

    // Takes every byte left with a filler file, so that the next write that needs space fails
    // with ENOSPC. False when the disk did not run full.
    bool fill() const {
        const int fd = ::open(QFile::encodeName(fillerPath()).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        // Large pieces first, then ever smaller ones, down to the last byte of the last page.
        const QByteArray piece(64 * 1024, 'x');
        for (qsizetype size = piece.size(); size > 0; size /= 2) {
            while (::write(fd, piece.constData(), size_t(size)) == size) {
            }
        }
        const bool full = ::write(fd, piece.constData(), 1) < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Gives the space taken by fill() back.
    void empty() const { QFile::remove(fillerPath()); }

  private:
    QByteArray point() const { return QFile::encodeName(mountPoint_.path()); }
    QString fillerPath() const { return path(QStringLiteral(".filler")); }

    QTemporaryDir mountPoint_{QStringLiteral("/tmp/tuiskuri-tmpfs-XXXXXX")};
    bool mounted_ = false;
    std::string whyNot_;
};

// Ends the test unless the disk is mounted: a skip with the reason, a failure under CI.
#define REQUIRE_MOUNTED(tmpfs)                                                      \
    do {                                                                            \
        if (!(tmpfs).mounted()) {                                                   \
            if (qEnvironmentVariableIsSet("CI")) FAIL() << (tmpfs).whyNotMounted(); \
            GTEST_SKIP() << (tmpfs).whyNotMounted();                                \
        }                                                                           \
    } while (false)
