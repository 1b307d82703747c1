#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/table/field.h"

// How the table engine keeps values in the files and orders them in views, for its own files.
namespace tbl {

// A stored value as its field's own type (double, QDate, QTime, bool, QString), and back.
QVariant fromStorage(FieldType type, const QVariant& stored);
QVariant toStorage(FieldType type, const QVariant& value);

// Compares two values of one field as the storage orders them (SQLite's order of the stored
// values): empty first, ASCII letters folded to small ones for case-insensitive keys (NOCASE).
// Values that the field's type cannot hold (a text in a number column) read as empty here, but
// the storage orders them after the others.
int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool noCase);

// A name as an SQL identifier.
QString quoted(const QString& name);

// A value as the key of a look-up.
QString keyText(const QVariant& v);

// What a locate of a text looks for: the text itself or its beginning, in letters of either
// case or not.
struct TextMatch {
    QString wanted;
    bool prefix = false;
    Qt::CaseSensitivity cs = Qt::CaseSensitive;

    bool matches(const QString& text) const;
    // The answer from a stored text's UTF-8 bytes when both texts are ASCII, where comparing
    // bytes is what comparing the strings does; none otherwise, and the caller makes a string.
    // A pass over many rows then makes no string of each.
    std::optional<bool> matchesAscii(QByteArrayView bytes) const;
};

// Puts a pointer back when the scope ends.
template <class T>
class Restore {
  public:
    Restore(T& slot, T value) : slot_(slot), saved_(slot) { slot_ = value; }
    ~Restore() { slot_ = saved_; }

  private:
    T& slot_;
    T saved_;
};

}  // namespace tbl
