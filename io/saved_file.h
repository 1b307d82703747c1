#pragma once

#include <QByteArray>
#include <QString>

// Files that the program writes whole: through QSaveFile, so that a write that fails leaves an
// earlier file of the same name as it was.
namespace io {

// Writes `bytes` as the file at `path`, replacing it only when every byte is written. Throws
// tbl::EngineError naming the file and the system's cause ("Tiedostoa … ei voi tallentaa: …").
void writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace io
