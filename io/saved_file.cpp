#include "io/saved_file.h"

#include <QDir>
#include <QSaveFile>

#include "platform/table/errors.h"

namespace io {

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const auto failed = [&] {
        return tbl::EngineError(QStringLiteral("Tiedostoa %1 ei voi tallentaa: %2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) throw failed();
    // The flush of its own: commit() puts a file whose buffered bytes did not fit (a full disk)
    // in place of the earlier one, empty, and says it succeeded.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const tbl::EngineError error = failed();
        file.cancelWriting();
        throw error;
    }
    if (!file.commit()) throw failed();
}

}  // namespace io
