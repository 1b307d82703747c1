#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// What a saved log is made of: the contest record, the station record, the equipment record and
// the contest's QSO rows, as plain values. Members are named as the table fields. An empty field
// is an empty string, an invalid date or time, or an empty optional: its text is the empty text.
namespace io {

// kisa.db, the current contest.
struct ContestValues {
    QString Kisanimi{};
    QDate Pvm{};
    QString Tyyppi{};
    QString Call{};
    QString Wwl{};
    QString Section{};
    std::optional<double> Kuntia{};
    std::optional<double> Ruutuja{};
    std::optional<double> Points{};
    std::optional<double> Ruutupoints{};
    std::optional<double> Kuntapoints{};
    std::optional<double> Totalpoints{};
    std::optional<double> Bestqrb{};
    QString Betqrbst{};
};

// asema.db, the station and operator record. Raosr2 is the licence class.
struct StationValues {
    QString Oprc{};
    QString Operaattori{};
    QString Lahiosoite{};
    QString Oosr2{};
    QString Pn{};
    QString Kotip{};
    QString Maa{};
    QString Puh{};
    QString Kbbs{};
    QString Osoite{};
    QString Raosr2{};
};

// varustus.db, the current equipment configuration.
struct EquipmentValues {
    QString Osr1{};
    QString Osr2{};
    QString Tx{};
    QString Txpw{};
    QString Rx{};
    QString Ant{};
    std::optional<double> Hagl{};
    std::optional<double> Hasl{};
    QString Kunta{};
    QString Long{};
    QString Lat{};
};

// kisarivi.db, one QSO row. Pist is the calculated QSO points, which always has a value.
struct QsoValues {
    QDate Pvm{};
    QTime Utc{};
    QString Kutsu{};
    QString Mode{};
    QString Rsta{};
    QString Rsts{};
    std::optional<double> Ohc{};
    QString Qra{};
    double Pist{};
    QString Uusi{};
    QString Tupla{};
    std::optional<double> Band{};
    QString Muoto{};
    std::optional<double> Qrb{};
    QString Qsl{};
    QString Huom{};
};

// The rows in table order (QSO-number order in the main window), duplicates included.
struct SavedLog {
    ContestValues contest{};
    StationValues station{};
    EquipmentValues equipment{};
    std::vector<QsoValues> qsos{};
};

}  // namespace io
