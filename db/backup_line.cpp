#include "db/backup_line.h"

#include <QFile>

#include "platform/table/cp1252.h"
#include "platform/table/errors.h"
#include "platform/table/text_format.h"

using namespace tbl;

QString backupLine(const BackupValues& v) {
    const QDate zeroDate(1899, 12, 30);
    const QTime midnight(0, 0);
    const QStringList values{
        v.call,
        text::formatDate(v.date.isValid() ? v.date : zeroDate),
        text::formatTime(v.start.isValid() ? v.start : midnight),
        text::formatTime(v.end.isValid() ? v.end : midnight),
        v.mode,
        v.sent,
        v.received,
        text::formatNumber(v.municipality.value_or(0)),
        v.locator,
        text::formatNumber(v.distance.value_or(0)),
        text::formatNumber(v.points),
    };
    return values.join(QLatin1Char('/'));
}

void appendBackupLine(const QString& path, const BackupValues& values) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw EngineError(
            QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(path, file.errorString()));
    }
    const QByteArray line = cp1252::encode(backupLine(values)) + "\r\n";
    if (file.write(line) != line.size() || !file.flush()) {
        throw EngineError(
            QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(path, file.errorString()));
    }
}
