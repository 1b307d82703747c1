#pragma once

// What the locator map draws: which QSO rows each choice walks, the colour that each row gives
// its square, the squares that the map does not cover, and the count of worked squares. The
// picture itself is painted elsewhere; this part needs no window.

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class TKisadata;

namespace locmap {

// The choices of the map window's combo box and of the command line.
enum class MapChoice {
    CurrentContest,  // the current contest's QSOs
    AllQsos,         // every contest's QSOs
    Satellite,       // every contest's satellite QSOs
    Band,            // every contest's QSOs on one band
};

struct MapRequest {
    MapChoice choice = MapChoice::CurrentContest;
    int band = 0;  // MHz as stored ("5796 MHz" is stored as 5670); only for MapChoice::Band
};

// Yellow: worked. Lime: worked, and the square's first QSO in locator order went over a
// satellite (only the all-QSOs and satellite choices paint lime).
enum class Highlight { Yellow, Lime };

// A row of ruudut.db: the square and a pixel of the grid picture inside its cell.
struct MapSquare {
    QString name;
    QPoint pixel;
};

// The squares of ruudut.db. A square is on the map when a row's Ruutu equals it exactly; when
// a square has several rows, the first one places it.
class MapSquares {
  public:
    explicit MapSquares(TKisadata& data);
    const MapSquare* find(const QString& square) const;
    const std::vector<MapSquare>& all() const { return rows_; }

  private:
    std::vector<MapSquare> rows_;
    QHash<QString, int> byName_;
};

struct SquarePaint {
    MapSquare square;
    Highlight colour;
};

// What one drawing found.
struct MapRows {
    // Each square on the map once, in locator order, with the colour of its first QSO.
    std::vector<SquarePaint> painted;
    // One entry per QSO whose square is not on the map, in locator order, when its locator is
    // long enough for the choice (more than 4 characters; more than 2 for a band).
    QStringList outside;
    // Distinct non-empty squares among the rows walked, on the map or not.
    int squareCount = 0;
    // QSOs walked in each square, on the map or not.
    QHash<QString, int> qsosBySquare;
};

// Walks the rows of the choice in locator order, read from the QSO file: the shared QSO table
// keeps its view, so the main grid on it never leaves the current contest, and the filter
// parameters (hakuBand) keep what the QSO rules left there. A row being edited is stored
// first, so the map shows what the grid shows.
MapRows walkMapRows(TKisadata& data, const MapRequest& request, const MapSquares& squares);

// The first four characters of a locator: its square.
inline QString squareOf(const QString& locator) {
    return locator.left(4);
}

}  // namespace locmap
