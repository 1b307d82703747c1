#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "io/log_values.h"

// Small logs of each kind that the writers must handle. The contest totals are the stored ones:
// the writers copy them and never count them again, so a fixture need not hold every row that
// the totals count.
namespace fixtures {

inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

// One QSO row, its values in the order of the fields (an empty optional is {}).
inline io::QsoValues row(QDate pvm, QTime utc, const QString& kutsu, const QString& mode,
                         const QString& rsta, const QString& rsts, std::optional<double> ohc,
                         const QString& qra, double pist, const QString& uusi, const QString& tupla,
                         std::optional<double> band, const QString& muoto,
                         std::optional<double> qrb, const QString& qsl = {},
                         const QString& huom = {}) {
    return {.Pvm = pvm,
            .Utc = utc,
            .Kutsu = kutsu,
            .Mode = mode,
            .Rsta = rsta,
            .Rsts = rsts,
            .Ohc = ohc,
            .Qra = qra,
            .Pist = pist,
            .Uusi = uusi,
            .Tupla = tupla,
            .Band = band,
            .Muoto = muoto,
            .Qrb = qrb,
            .Qsl = qsl,
            .Huom = huom};
}

inline io::StationValues station() {
    return {.Oprc = "OH9QZX",
            .Operaattori = u("Matti Meikäläinen"),
            .Lahiosoite = "Tunturitie 5",
            .Oosr2 = "",
            .Pn = "99100",
            .Kotip = u("Kittilä"),
            .Maa = "Finland",
            .Puh = "016-123456",
            .Kbbs = "oh9qzx@example.fi",
            .Osoite = "OH9AB",
            .Raosr2 = "(Y) Yleisluokka"};
}

inline io::EquipmentValues equipment() {
    return {.Osr1 = "Aavasaksa",
            .Osr2 = "95620 Aavasaksa",
            .Tx = "IC-706",
            .Txpw = "100",
            .Rx = "IC-706",
            .Ant = "2 x 9 el Yagi",
            .Hagl = 12.5,
            .Hasl = 242.4,
            .Kunta = "Ylitornio",
            .Long = u("23°58'E"),
            .Lat = u("66°23'N")};
}

// A VHF contest on 3 June 2001: municipalities with and without a number, a duplicate, every
// mode and an empty one, times that need padding, and a row with nothing but a call.
inline io::SavedLog vhf() {
    const QDate day(2001, 6, 3);
    io::SavedLog log{
        .contest = {.Kisanimi = u("Kesäkuun VHF-testi"),
                    .Pvm = day,
                    .Tyyppi = "VHF-testi",
                    .Call = "OH9QZX",
                    .Wwl = "KP36OI",
                    .Section = "Yleinen",
                    .Kuntia = 2,
                    .Ruutuja = 3,
                    .Points = 770,
                    .Ruutupoints = 1500,
                    .Kuntapoints = 0,
                    .Totalpoints = 2270,
                    .Bestqrb = 640,
                    .Betqrbst = "OH1AA"},
        .station = station(),
        .equipment = equipment(),
        .qsos = {},
    };
    log.qsos = {
        row(day, QTime(9, 5), "OH1AA", "SSB", "59", "57", 91, "KP20LE", 640, "N", "", 144, "Tropo",
            640),
        row(day, QTime(9, 17, 30), "OH8BB", "CW", "599", "579", {}, "KP34SX", 120, "N", "", 144,
            "MS", 120),
        row(day, QTime(10, 2), "OH1AA", "SSB", "59", "59", 91, "KP20LE", 0, "", "D", 144, "Tropo",
            640),
        row(day, QTime(23, 59, 59, 999), "OH9CC", "FM", "59", "59", 273, "KP36OJ", 10, "N", "", 144,
            "Tropo", 2),
        row(day, QTime(), "OH6DD", "", "", "", {}, "", 0, "", "", 144, "", {}),
    };
    return log;
}

// A Thursday UHF contest: 12 municipalities worked for 1200 municipality points.
inline io::SavedLog uhfThursday() {
    const QDate day(2001, 6, 7);
    io::SavedLog log{
        .contest = {.Kisanimi = "UHF-torstai",
                    .Pvm = day,
                    .Tyyppi = "UHF-torstaitesti",
                    .Call = "OH9QZX",
                    .Wwl = "KP36OI",
                    .Section = "Yleinen",
                    .Kuntia = 12,
                    .Ruutuja = 4,
                    .Points = 845,
                    .Ruutupoints = 1200,
                    .Kuntapoints = 1200,
                    .Totalpoints = 3245,
                    .Bestqrb = 312,
                    .Betqrbst = "OH2XYZ"},
        .station = station(),
        .equipment = equipment(),
        .qsos = {},
    };
    log.qsos = {
        row(day, QTime(18, 0), "OH2XYZ", "SSB", "59", "57", 49, "KP20JF", 312, "N", "", 433,
            "Tropo", 312),
        row(day, QTime(18, 12, 45), "OH3AB", "FM", "59", "59", 837, "KP11QL", 283, "N", "", 433,
            "Tropo", 283),
        row(day, QTime(19, 59), "OH5CD", "CW", "599", "589", 91, "KP30HE", 250, "N", "", 433,
            "Tropo", 250),
    };
    return log;
}

// A microwave contest: a call that fills its column, one longer than the column (as a reader
// may bring in), and five-digit bands that fill theirs.
inline io::SavedLog microwave() {
    const QDate day(2001, 8, 18);
    io::SavedLog log{
        .contest = {.Kisanimi = "Mikroaaltotesti 2001",
                    .Pvm = day,
                    .Tyyppi = "Mikroaaltotesti",
                    .Call = "OH9QZX/P",
                    .Wwl = "KP36OI",
                    .Section = "Yleinen",
                    .Kuntia = 2,
                    .Ruutuja = 3,
                    .Points = 4820,
                    .Ruutupoints = 300,
                    .Kuntapoints = 0,
                    .Totalpoints = 5120,
                    .Bestqrb = 1005,
                    .Betqrbst = "OH2AAA/MM1"},
        .station = station(),
        .equipment = equipment(),
        .qsos = {},
    };
    log.qsos = {
        row(day, QTime(8, 0), "OH2AAA/MM1", "SSB", "59", "59", 49, "KP20KF", 2010, "N", "", 2300,
            "Tropo", 1005),
        row(day, QTime(8, 30), "OH6ABC/MOBILE", "CW", "599", "599", 398, "KP32RX", 2800, "N", "",
            10000, "Tropo", 560),
        row(day, QTime(9, 45, 10), "OH1XX", "SSB", "55", "53", {}, "KP36OK", 10, "N", "", 24000,
            "Tropo", 7),
    };
    return log;
}

// A contest without rows and with every other field empty but its name, type, date and call.
inline io::SavedLog withoutRows() {
    return {.contest = {.Kisanimi = "Tammikuun UHF",
                        .Pvm = QDate(2001, 1, 20),
                        .Tyyppi = "UHF-testi",
                        .Call = "OH9QZX"},
            .station = {},
            .equipment = {},
            .qsos = {}};
}

// A standard log over several days for the ADIF records: reports, QSL states and empty fields.
inline io::SavedLog standardLog() {
    io::SavedLog log{
        .contest = {.Kisanimi = "Vakioloki",
                    .Pvm = QDate(2001, 1, 1),
                    .Tyyppi = "Vakioloki",
                    .Call = "OH9QZX"},
        .station = station(),
        .equipment = equipment(),
        .qsos = {},
    };
    log.qsos = {
        row(QDate(2001, 6, 5), QTime(7, 45), "OH1AA", "SSB", "59", "57", 91, "KP20LE", 640, "N", "",
            433, "Tropo", 640, "SH"),
        row(QDate(2001, 6, 7), QTime(21, 10), "OH8BB", "CW", "599", "599", {}, "KP34SX", 120, "N",
            "", 144, "Es", 120, "L", "Es-keli"),
        row(QDate(2001, 7, 1), QTime(6, 3), "OH7CC", "FM", "", "", {}, "KP53AB", 0, "N", "", 1296,
            "Heard", 380, "", u("Heikko, häipyvä")),
        row(QDate(2002, 1, 2), QTime(), "", "", "", "", {}, "", 0, "", "", 10000, "", {}, "S"),
        row(QDate(2002, 1, 2), QTime(23, 5), "OH0ZZ", "SSB", "59", "", {}, "KP03EB", 0, "", "", {},
            "Aurora", {}, "HL"),
    };
    return log;
}

}  // namespace fixtures
