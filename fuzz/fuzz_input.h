#pragma once

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "io/import_values.h"
#include "platform/table/cp1252.h"

// The fuzz input as the open command gives it to a reader: Windows-1252 text split into lines
// at LF, a last line without an end being a line too. The CR of a CR LF line end is left on its
// line, as a caller that splits at LF only leaves it, for the reader to take off.
namespace fuzz {

inline QString textOf(const std::uint8_t* data, std::size_t size) {
    return tbl::cp1252::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

inline QStringList linesOf(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// What a reader gives back keeps to its promises: rows in file order, none from past the end,
// and on a failure only the rows of the lines before it.
inline void check(bool holds) {
    if (!holds) std::abort();
}

inline void checkRows(const io::ImportedLog& log, qsizetype lastLine) {
    int previous = 0;
    for (const io::ImportedQso& row : log.qsos) {
        check(row.line > previous && row.line <= lastLine);
        previous = row.line;
    }
}

enum class Outcome { Read, Refused, Stopped };

// Reads with read(), which may throw only WrongFormat or ImportError; anything else escapes to
// the fuzzer as a crash.
template <typename Read>
Outcome readChecked(Read read, qsizetype lastLine) {
    try {
        checkRows(read(), lastLine);
        return Outcome::Read;
    } catch (const io::WrongFormat&) {
        return Outcome::Refused;
    } catch (const io::ImportError& e) {
        check(e.line() >= 1 && e.line() <= lastLine);
        checkRows(e.partial(), e.line() - 1);
        return Outcome::Stopped;
    }
}

}  // namespace fuzz
