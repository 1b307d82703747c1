#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// The backup of QSO rows in "varmuus.txt": one line of eleven values separated by "/".
struct BackupValues {
    QString call;
    QDate date;        // an empty date is written as the zero date 30.12.1899
    QTime start, end;  // an empty time is written as midnight
    QString mode, sent, received;
    std::optional<double> municipality;  // empty is written as 0
    QString locator;
    std::optional<double> distance;  // empty is written as 0
    double points = 0;
};

QString backupLine(const BackupValues& values);
// Appends one line in Windows-1252 with CR LF, opening and closing the file for it.
// Throws tbl::EngineError naming the file and the cause in Finnish ("levy on täynnä") when the
// file cannot be written; a line written in part is cut off again, so the file keeps whole lines.
void appendBackupLine(const QString& path, const BackupValues& values);
