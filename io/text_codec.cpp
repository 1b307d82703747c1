/*
 * Converts between lists of text lines and the bytes of a file, and reads a file whole for
 * decoding.
 */
#include "io/text_codec.h"

#include <QDir>
#include <QFile>

#include "platform/table/cp1252.h"
#include "platform/table/errors.h"

namespace io {

QByteArray encodeLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += tbl::cp1252::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

// Empty input gives no lines, and a final line end adds no empty one: "A\r\nB" and "A\r\nB\r\n"
// both give A and B.
QStringList decodeLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool complete = end >= 0;
        if (!complete) end = bytes.size();
        qsizetype length = end - start;
        // Without the length test, an empty line would look at the byte before its own start.
        if (length > 0 && bytes.at(end - 1) == '\r') --length;
        lines.append(tbl::cp1252::decode(bytes.mid(start, length)));
        start = complete ? end + 1 : end;
    }
    return lines;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    const auto failed = [&] {
        return tbl::EngineError(QStringLiteral("Tiedostoa %1 ei voi lukea: %2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly)) throw failed();
    QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself; what it returns may then be only part of the file.
    if (file.error() != QFileDevice::NoError) throw failed();
    return bytes;
}

}  // namespace io
