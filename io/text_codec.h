#pragma once

#include <QByteArray>
#include <QStringList>

// Lines of the program's text files: Windows-1252, CR LF after every line, the last included.
namespace io {

QByteArray encodeLines(const QStringList& lines);
// Takes CR LF or LF line ends; a last line without an end is a line too.
QStringList decodeLines(const QByteArray& bytes);

// The whole file. Throws tbl::EngineError naming the file and the system's reason when it cannot
// be read.
QByteArray readFile(const QString& path);

}  // namespace io
