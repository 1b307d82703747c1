#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include "db/kisadata.h"

// A working directory made from the delivered table files, as the run command makes it.
class WorkDir {
  public:
    WorkDir() { copyTables(); }
    // In a folder of its own under `parent` (on a disk of the test's own, say).
    explicit WorkDir(const QString& parent) : dir_(QDir(parent).filePath("tuiskuri-XXXXXX")) {
        copyTables();
    }
    QString path() const { return dir_.path(); }
    QString path(const QString& file) const { return QDir(dir_.path()).filePath(file); }

  private:
    void copyTables() const {
        for (const QString& file : TKisadata::tableFiles()) {
            const QString from = QStringLiteral(TUISKURI_TABLES_DIR "/") + file;
            if (!QFile::copy(from, path(file))) qFatal("cannot copy %s", qPrintable(from));
            QFile(path(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    QTemporaryDir dir_;
};
