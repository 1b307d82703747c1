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
    if (file.write(bytes) != bytes.size()) {
        const tbl::EngineError error = failed();
        file.cancelWriting();
        throw error;
    }
    if (!file.commit()) throw failed();
}

}  // namespace io
