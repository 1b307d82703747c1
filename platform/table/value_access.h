#pragma once

#include <QString>
#include <QVariant>

// Fast reads of the values that the table engine holds, for passes over many rows. The engine
// keeps every stored value in its field's own type (a text field a QString, a number field a
// double) or invalid when empty, so the value can be read without QVariant's general checks,
// which cost more than the rest of such a pass.
namespace tbl {

inline const QString& textOf(const QVariant& value) {
    static const QString empty;
    if (!value.isValid()) return empty;
    Q_ASSERT(value.typeId() == QMetaType::QString);
    return *static_cast<const QString*>(value.constData());
}

inline double numberOf(const QVariant& value) {
    if (!value.isValid()) return 0;
    Q_ASSERT(value.typeId() == QMetaType::Double);
    return *static_cast<const double*>(value.constData());
}

inline bool isEmpty(const QVariant& value) {
    return !value.isValid();
}

}  // namespace tbl
