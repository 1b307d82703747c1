#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QtGlobal>
#include <string>

// Files that are other people's and so not in the repository (real contest logs), in the folder
// that the CMake setting TUISKURI_TESTDATA names. Without them a test is skipped, except in CI
// (the environment variable CI set), where a run must not pass by skipping.
namespace testdata {

inline QDir folder(const char* subfolder) {
    return QDir(QStringLiteral(TUISKURI_TESTDATA "/") + QLatin1String(subfolder));
}

// Whether the folder is there. If not, the calling test is skipped (failed in CI) and returns.
[[nodiscard]] inline bool present(const QDir& dir) {
    if (dir.exists()) return true;
    const std::string why = "no test data in " + dir.path().toStdString() +
                            ": the CMake setting TUISKURI_TESTDATA names its folder";
    if (qEnvironmentVariableIsEmpty("CI")) {
        [&] { GTEST_SKIP() << why; }();
    } else {
        ADD_FAILURE() << why << " (CI is set, so it must be there)";
    }
    return false;
}

}  // namespace testdata
