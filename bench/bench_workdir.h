#pragma once

// Working directories of the benchmarks. They are made under the build directory
// (TUISKURI_BENCH_WORK_DIR), on the build's own disk and never on a tmpfs such as /tmp can be:
// a commit's fsync reaches the disk, so the figures include what the operator waits for.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "db/kisadata.h"

class BenchDir {
  public:
    // The delivered tables, and contests 2, 3, ... of generated QSO rows: calls and locators
    // spread over 40 squares on 144 MHz, each row with a distance of 100 km and no marks, as a
    // log reads before its first recalculation.
    BenchDir(int contests, int rowsPerContest) : BenchDir(QStringLiteral(TUISKURI_TABLES_DIR)) {
        fill(contests, rowsPerContest);
    }
    // A fresh copy of the table files of another working directory.
    explicit BenchDir(const QString& source) : dir_(workRoot() + QStringLiteral("/run-XXXXXX")) {
        for (const QString& file : TKisadata::tableFiles()) {
            QFile::copy(QDir(source).filePath(file), path(file));
            QFile(path(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString path() const { return dir_.path(); }
    QString path(const QString& file) const { return QDir(dir_.path()).filePath(file); }

  private:
    static QString workRoot() {
        const QString root = QStringLiteral(TUISKURI_BENCH_WORK_DIR);
        QDir().mkpath(root);
        return root;
    }

    void fill(int contests, int rowsPerContest) {
        tbl::Database db;
        db.open(path("kisa.db"));
        db.attach(path("kisarivi.db"), "kisarivi");
        tbl::Transaction filling(db);
        tbl::Statement contest(db,
                               "INSERT INTO kisa (Kisanumero, Pvm, Kisanimi, Tyyppi, Mode, "
                               "Wwl, Call) VALUES (?1, ?2, 'VHF-testi', 'VHF-testi', "
                               "'SSB', 'KP20LE', 'OH2X')");
        tbl::Statement row(db,
                           "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Utc, Qra, "
                           "Kutsu, Pvm, Mode, Rsta, Rsts, Qrb, Band, Muoto) VALUES (?1, ?2, "
                           "'12:00:00.000', ?3, ?4, '2001-06-03', 'SSB', '59', '59', 100, "
                           "144, 'Tropo')");
        const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWX";
        for (int c = 0; c < contests; ++c) {
            contest.bind(1, double(c + 2));
            contest.bind(2, QDate(2000, 1, 1).addDays(c).toString(Qt::ISODate));
            contest.step();
            contest.reset();
            for (int q = 0; q < rowsPerContest; ++q) {
                row.bind(1, double(c + 2));
                row.bind(2, double(q + 1));
                row.bind(3, QStringLiteral("KP%1%2%3%4")
                                .arg(q % 4)
                                .arg((q / 4) % 10)
                                .arg(letters[q % 24])
                                .arg(letters[(q / 24) % 24]));
                row.bind(4, QStringLiteral("OH%1X%2").arg(q % 10).arg(q % 997));
                row.step();
                row.reset();
            }
        }
        filling.commit();
    }

    QTemporaryDir dir_;
};
