#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <optional>

// What the contest type (the contest's Tyyppi) decides, one row per type: the defaults of a new
// QSO, the scoring, the duplicates, the grid's columns and what the logs written from it declare.

// How a grid column follows the type: shown, hidden, or left as the previous type had it.
enum class ColumnShown : unsigned char { Keep, Show, Hide };

// The QSO grid's columns that follow the type, by their place in the grid.
struct TypeColumns {
    ColumnShown band1, utcloppu5, ohc9, qth12, pist13, band14, huom16;
};

// The factors of a QSO's distance by band: the microwave contest has higher ones of its own.
enum class BandFactors : unsigned char { Standard, Microwave };

// The eight types that the type combo offers, in the order of their rows.
enum class KnownContestType : unsigned char {
    Ghz13Testi,       // "1,3 GHz-testi"
    Mhz50Testi,       // "50 MHz testi"
    Gigatesti,        // "Gigatesti (2GHz-)"
    Mikroaaltotesti,  // "Mikroaaltotesti"
    UhfTesti,         // "UHF-testi"
    UhfTorstaitesti,  // "UHF-torstaitesti"
    Vakioloki,        // "Vakioloki", the standard log: a general log, not a contest
    VhfTesti,         // "VHF-testi"
};

struct ContestType {
    QLatin1String text;                // the Tyyppi as stored and offered
    std::optional<double> newQsoBand;  // of every new QSO row, in a contest on one band
    int pointsPerSquare;               // of each new square
    int pointsPerMunicipality;         // of each municipality worked
    BandFactors bandFactors;
    bool marksDuplicates;  // a call worked on the band already is a duplicate "D"
    TypeColumns columns;
    QLatin1String ediBand;  // "PBand=" of the REG1TEST file

    // The municipality is then the contest's exchange: the grid takes it, and the logs written
    // declare it with its count and points.
    bool scoresMunicipalities() const { return pointsPerMunicipality > 0; }
};

const ContestType& contestType(KnownContestType type);
// The rules of a Tyyppi text. The field takes typed text as well: a text beginning with "Giga"
// follows the "Gigatesti (2GHz-)", and any other text scores like the "UHF-testi" without
// giving new rows a band.
const ContestType& contestTypeOf(const QString& text);
// The texts of the eight types, for the type combo.
QStringList contestTypeTexts();
