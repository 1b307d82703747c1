#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

// The program itself in another process, run to its end: how it ended and what it wrote.
struct ProgramRun {
    int status = -1;  // the exit status, or -1 when the program crashed or was killed
    QString out;
    QString err;
};

// Starts the program on `program` as the caller set it up (a working directory, a child-process
// modifier) and waits for its end. The leak check is off, so that the exit status is the
// program's own; a program that does not end is a failure and is killed.
inline ProgramRun runToEnd(QProcess& program, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    program.setProcessEnvironment(env);
    program.start(TUISKURI_PROGRAM, args);
    if (!program.waitForFinished(120000)) {
        ADD_FAILURE() << "the program did not end";
        program.kill();
        program.waitForFinished();
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// The program started in `workingDir` (the test's own when empty).
inline ProgramRun runProgram(const QStringList& args, const QString& workingDir = {}) {
    QProcess program;
    program.setWorkingDirectory(workingDir);
    return runToEnd(program, args);
}
