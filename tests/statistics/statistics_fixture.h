#pragma once

// QSO rows of several contests written into the files of a working directory, with the columns
// that the statistics read.

#include <QDate>
#include <QStringList>
#include <QVariant>

#include "app_test.h"

namespace statistics_test {

struct Qso {
    double band;
    QString pvm;  // ISO
    QVariant qra;
    QVariant qrb;
    QVariant muoto;
    int contest = 2;
};

class Logs {
  public:
    explicit Logs(const WorkDir& dir) : dir_(dir) {
        app_test::sql(dir.path("asema.db"), "UPDATE asema SET Oprc = 'OH9QZX'");
        for (int contest : {2, 3}) {
            app_test::addContest(dir,
                                 {contest, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
        }
    }
    void add(const Qso& q) {
        app_test::sql(dir_.path("kisarivi.db"),
                      "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Qrb, Band, Pvm, "
                      "Utc, Mode, Rsta, Rsts, Muoto) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                      "'12:00:00.000', 'SSB', '59', '59', ?8)",
                      {double(q.contest), double(++number_), QStringLiteral("OH%1AA").arg(number_),
                       q.qra, q.qrb, q.band, q.pvm, q.muoto});
    }
    void add(std::initializer_list<Qso> qsos) {
        for (const Qso& q : qsos) add(q);
    }

  private:
    const WorkDir& dir_;
    int number_ = 0;
};

// The block of one band as the report writes it.
inline QStringList block(int band, int squares, int tropo, int aurora, int es) {
    return {QStringLiteral("%1 MHz:").arg(band),
            QString(),
            QStringLiteral("Workitut ruudut : %1 kpl").arg(squares),
            QStringLiteral("Pisin QSO Tropo : %1 km").arg(tropo),
            QStringLiteral("          Aurora: %1 km").arg(aurora),
            QStringLiteral("          Es    : %1 km").arg(es),
            QString()};
}

// The heading of the range and the empty line after it.
inline QStringList opening(const char* range) {
    return {QStringLiteral("Ruutukisatilasto OH9QZX, ") + QString::fromUtf8(range), QString()};
}

}  // namespace statistics_test
