/*
 * Settles which directory holds the table files and fills it with copies of the delivered ones
 * when it has none. takeDirOption runs first, since its result outranks the other sources. prepare
 * then gathers the sources, and prepared passes them through choose and makeOnFirstUse. Failures
 * travel as tbl::EngineError until prepare turns them into a message and an empty result.
 */
#include "app/working_directory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstring>

#include "db/kisadata.h"
#include "platform/table/errors.h"

namespace workdir {

namespace {

bool hasAnyTable(const QString& directory) {
    const QDir dir(directory);
    for (const QString& file : TKisadata::tableFiles()) {
        if (QFileInfo::exists(dir.filePath(file))) return true;
    }
    return false;
}

// Stricter than hasAnyTable: each name must be a regular file, because these are about to be
// copied.
bool hasAllTables(const QString& directory) {
    const QDir dir(directory);
    for (const QString& file : TKisadata::tableFiles()) {
        if (!QFileInfo(dir.filePath(file)).isFile()) return false;
    }
    return true;
}

[[noreturn]] void cannotMake(const QString& directory, const QString& cause) {
    throw tbl::EngineError(QStringLiteral("Työhakemistoa %1 ei voi tehdä: %2")
                               .arg(QDir::toNativeSeparators(directory), cause));
}

}  // namespace

QString choose(const Sources& sources) {
    if (sources.dirOption) return *sources.dirOption;
    if (hasAnyTable(sources.current)) return sources.current;
    if (!sources.environment.isEmpty()) return sources.environment;
    return QDir(sources.home).filePath(QStringLiteral("Tuiskuri"));
}

Sources sourcesOf(const std::optional<QString>& dirOption) {
    return {.dirOption = dirOption,
            .current = QDir::currentPath(),
            .environment = qEnvironmentVariable("TUISKURI_DIR"),
            .home = QDir::homePath()};
}

// For /usr/bin the candidates are /usr/share/tuiskuri/tables and /usr/tables; the second wins only
// when it is complete and the first is not.
QString deliveredTables(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString installed =
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/tuiskuri/tables")));
    const QString built = QDir::cleanPath(folder.filePath(QStringLiteral("../tables")));
    return !hasAllTables(installed) && hasAllTables(built) ? built : installed;
}

bool makeOnFirstUse(const QString& directory, const QString& delivered) {
    // Tested before the delivered tables, so a directory already in use opens even when those are
    // absent.
    if (hasAnyTable(directory)) return false;
    if (!hasAllTables(delivered)) {
        cannotMake(directory, QStringLiteral("ohjelman mukana tulevia taulutiedostoja ei ole "
                                             "hakemistossa %1")
                                  .arg(QDir::toNativeSeparators(delivered)));
    }
    if (!QDir().mkpath(directory)) cannotMake(directory, QStringLiteral("hakemistoa ei voi luoda"));
    const QDir target(directory);
    QStringList copied;
    for (const QString& file : TKisadata::tableFiles()) {
        QFile source(QDir(delivered).filePath(file));
        // copy() never overwrites: a file that appeared meanwhile stops the making.
        if (!source.copy(target.filePath(file))) {
            // A leftover table would make hasAnyTable true at the next start, and the making would
            // be skipped for good. Only files listed in `copied` are removed, so one that was
            // already there survives.
            for (const QString& done : copied) QFile::remove(target.filePath(done));
            cannotMake(directory, QStringLiteral("taulutiedostoa %1 ei voi kopioida: %2")
                                      .arg(file, source.errorString()));
        }
        copied << file;
        // The delivered files may be read-only; the operator's copies are written to.
        QFile::setPermissions(target.filePath(file),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return true;
}

// Only the first match is taken. In "--dir --server" the next word starts with "--", so it is not
// used as the value.
std::optional<QString> takeDirOption(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        int taken = 0;
        if (std::strncmp(argv[i], "--dir=", 6) == 0) {
            value = argv[i] + 6;
            taken = 1;
        } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc &&
                   std::strncmp(argv[i + 1], "--", 2) != 0) {
            value = argv[i + 1];
            taken = 2;
        }
        if (!value) continue;
        const QString directory = QFile::decodeName(value);
        // The shift includes the null pointer at argv[argc]. With argc 4 and "--dir x" at index 1,
        // argv[3] and the null move to 1 and 2, and argc becomes 2.
        for (int j = i; j + taken <= argc; ++j) argv[j] = argv[j + taken];
        argc -= taken;
        return directory;
    }
    return std::nullopt;
}

QString prepared(const Sources& sources, const QString& delivered) {
    // An absolute choice passes through unchanged; "log" chosen in /home/op becomes /home/op/log.
    const QString directory = QDir(sources.current).absoluteFilePath(choose(sources));
    makeOnFirstUse(directory, delivered);
    return directory;
}

std::optional<QString> prepare(const std::optional<QString>& dirOption,
                               const std::function<void(const QString& message)>& tell) {
    // applicationDirPath needs the application object to exist already. Exceptions other than
    // EngineError pass through to the caller.
    try {
        return prepared(sourcesOf(dirOption),
                        deliveredTables(QCoreApplication::applicationDirPath()));
    } catch (const tbl::EngineError& e) {
        tell(e.message());
        return std::nullopt;
    }
}

}  // namespace workdir
