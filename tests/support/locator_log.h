#pragma once

// A log of two contests for the locator lists, written into a working directory's table files
// before the program opens them:
//   contest 2 (4.5.2024, VHF-testi) and contest 3 (1.6.2024, UHF-testi, the newest), both of
//   OH2XYZ in KP20LE;
//   on 144 MHz QSOs in propagation modes Tropo, Es, Sat and none, a square worked twice on one
//   date and again on another, a QSO without a locator and one with a square only; QSOs on 50,
//   433 ("sat" in small letters) and 2320 MHz; and in contest 3 QSOs dated on 3.5.2024 and
//   2.6.2024, the day before and after the range 3.5.2024 - 1.6.2024 that the tests choose.

#include <QString>
#include <QVariant>
#include <tuple>

#include "platform/table/sqlite.h"

namespace locator_log {

struct Row {
    int contest, number;
    const char* call;
    const char* qra;  // nullptr: no locator
    const char* date;
    const char* utc;
    const char* mode;
    double band;
    const char* muoto;  // nullptr: no propagation mode
};

inline const Row kRows[] = {
    {2, 1, "OH1AA", "KP20LE", "2024-05-04", "09:05:00.000", "SSB", 144, "Tropo"},
    {2, 2, "OH3BB", "KP21CD", "2024-05-04", "09:30:00.000", "CW", 144, "Tropo"},
    {2, 3, "OH1AB", "KP20LF", "2024-05-04", "09:40:00.000", "SSB", 144, "Tropo"},
    {2, 4, "OH5CC", "KP30EF", "2024-05-04", "10:02:00.000", "FM", 144, "Es"},
    {2, 5, "OH7SAT", "KP53AA", "2024-05-04", "11:00:00.000", "SSB", 144, "Sat"},
    {2, 6, "OH6NOL", nullptr, "2024-05-04", "11:10:00.000", "SSB", 144, "Tropo"},
    {2, 7, "OH8EE", "KP20LE", "2024-05-05", "08:00:00.000", "SSB", 144, nullptr},
    {2, 8, "OH9FF", "KP31", "2024-05-05", "08:30:00.000", "CW", 144, "Tropo"},
    {2, 9, "SM5GG", "JO89XX", "2024-05-04", "12:00:00.000", "SSB", 50, "Tropo"},
    {2, 10, "OH2HH", "KP20KK", "2024-05-04", "12:30:00.000", "SSB", 433, "sat"},
    {2, 11, "OH3II", "KP21AA", "2024-05-04", "13:00:00.000", "SSB", 2320, "Tropo"},
    {3, 1, "OH1AA", "KP20LE", "2024-06-01", "18:00:00.000", "SSB", 144, "Tropo"},
    {3, 2, "OH4JJ", "KP24AB", "2024-05-03", "18:00:00.000", "SSB", 144, "Tropo"},
    {3, 3, "OH4KK", "KP24AC", "2024-06-02", "18:00:00.000", "SSB", 144, "Tropo"},
    {3, 4, "OH4LL", "KP21CD", "2024-05-04", "09:45:00.000", "SSB", 144, "Tropo"},
};

inline QVariant textOrNull(const char* text) {
    return text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// Writes the contests and rows into the table files of `directory`, which the program does not
// hold yet.
inline void write(const QString& directory) {
    tbl::Database db;
    db.open(directory + QStringLiteral("/kisa.db"));
    db.attach(directory + QStringLiteral("/kisarivi.db"), QStringLiteral("kisarivi"));
    tbl::Transaction filling(db);
    tbl::Statement contest(db,
                           "INSERT INTO kisa (Kisanumero, Pvm, Kisanimi, Tyyppi, Mode, Call, Wwl, "
                           "Kokoonpano, Points, Totalpoints) VALUES (?1, ?2, ?3, ?3, 'SSB', "
                           "'OH2XYZ', 'KP20LE', 'Perus', 0, 0)");
    for (const auto& [number, date, type] :
         {std::tuple{2, "2024-05-04", "VHF-testi"}, std::tuple{3, "2024-06-01", "UHF-testi"}}) {
        contest.bind(1, double(number));
        contest.bind(2, QString::fromLatin1(date));
        contest.bind(3, QString::fromLatin1(type));
        contest.step();
        contest.reset();
    }
    tbl::Statement row(db,
                       "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Pvm, "
                       "Utc, Mode, Rsta, Rsts, Band, Muoto) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
                       "'59', '59', ?8, ?9)");
    for (const Row& r : kRows) {
        row.bind(1, double(r.contest));
        row.bind(2, double(r.number));
        row.bind(3, textOrNull(r.call));
        row.bind(4, textOrNull(r.qra));
        row.bind(5, textOrNull(r.date));
        row.bind(6, textOrNull(r.utc));
        row.bind(7, textOrNull(r.mode));
        row.bind(8, r.band);
        row.bind(9, textOrNull(r.muoto));
        row.step();
        row.reset();
    }
    filling.commit();
}

}  // namespace locator_log
