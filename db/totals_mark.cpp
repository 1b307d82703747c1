/*
 * Keeps the mark as a file whose existence is the signal and whose text is the contest number;
 * each call goes to the disk afresh.
 */
#include "db/totals_mark.h"

#include <QFile>

bool TotalsMark::set(double contest) const {
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Seventeen significant digits let contest() read back exactly the same double.
    const QByteArray number = QByteArray::number(contest, 'g', 17);
    return file.write(number) == number.size() && file.flush();
}

bool TotalsMark::exists() const {
    return QFile::exists(path_);
}

std::optional<double> TotalsMark::contest() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    bool ok = false;
    const double number = file.readAll().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

void TotalsMark::clear() const {
    QFile::remove(path_);
}
