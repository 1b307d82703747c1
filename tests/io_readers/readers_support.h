/*
 * Supplies the reader tests with fixture text, read as bytes, decoded from Windows-1252 and split
 * into lines, and lets googletest print Qt values readably.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTime>
#include <ostream>

#include "platform/table/cp1252.h"

// These overloads stay in the global namespace, where the Qt types live, because googletest finds
// PrintTo by argument-dependent lookup.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QTime& time, std::ostream* out) {
    *out << time.toString(QStringLiteral("HH:mm:ss")).toStdString();
}

namespace readers_test {

inline QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, not an error.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline QString fixturePath(const char* name) {
    return QStringLiteral(TUISKURI_SOURCE_DIR "/tests/io_readers/fixtures/") + q(name);
}

// The file's text decoded from Windows-1252, and its lines with CR LF or LF ends; a last line
// without an end is a line too.
inline QString fixtureText(const char* name) {
    return tbl::cp1252::decode(fileBytes(fixturePath(name)));
}

inline QStringList linesOf(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only the piece after the final LF goes; real empty lines at the end stay.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    return lines;
}

inline QStringList fixtureLines(const char* name) {
    return linesOf(fixtureText(name));
}

}  // namespace readers_test
