#include "io/protected_files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "db/kisadata.h"

namespace io {

namespace {

// The identity of a file on this machine; nullopt when there is no file (stat follows links).
std::optional<std::pair<dev_t, ino_t>> identityOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return std::pair{status.st_dev, status.st_ino};
}

// Where a name that does not exist yet would be created: the end of its chain of symbolic links
// (a link whose target is missing is written through), as an absolute path.
QString creationPathOf(const QString& target) {
    QFileInfo info(target);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops) {
        info = QFileInfo(info.absoluteDir(), info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

}  // namespace

std::optional<QString> protectedFileAt(const TKisadata& data, const QString& target) {
    QStringList names = TKisadata::tableFiles();
    names << QFileInfo(data.backupFile()).fileName();
    const QDir directory(data.directory());

    if (const auto file = identityOf(target)) {
        for (const QString& name : names) {
            if (identityOf(directory.filePath(name)) == file) return name;
        }
        return std::nullopt;
    }
    const QFileInfo created(creationPathOf(target));
    if (!names.contains(created.fileName())) return std::nullopt;
    const auto folder = identityOf(created.absolutePath());
    if (folder && folder == identityOf(directory.path())) return created.fileName();
    return std::nullopt;
}

void refuseProtectedTarget(const TKisadata& data, const QString& target) {
    const std::optional<QString> name = protectedFileAt(data, target);
    if (!name) return;
    const QString kind = TKisadata::tableFiles().contains(*name)
                             ? QStringLiteral("taulutiedosto")
                             : QStringLiteral("varmuustiedosto");
    throw tbl::EngineError(
        QStringLiteral("%1 on Tuiskurin %2; valitse toinen nimi").arg(*name, kind));
}

}  // namespace io
