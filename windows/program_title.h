#pragma once

#include <QString>

// The program's name and version, as the splash window shows them over its picture at start-up
// and the about window again.
inline const QString kProgramName = QStringLiteral("Tuiskuri");
inline const QString kProgramVersion = QStringLiteral("v 14.02.2001");
// The two joined by a space: the program line of the printed reports.
inline QString programLine() {
    return kProgramName + QLatin1Char(' ') + kProgramVersion;
}
