#pragma once

// The projection of the locator map, in one place: the square positions of ruudut.db, the grid
// picture and the geography overlay are all made from these functions, so they agree.
//
// The map is a plain linear longitude/latitude picture of 0°–40° E, 52°–72° N over 600 × 600
// pixels, north at the top (y grows downward). One locator square (2° × 1°) is a 30 × 30 pixel
// cell: 20 columns (fields J and K, 0°–20° and 20°–40° E) and 20 rows (from the top: Q71 and Q70,
// P69 to P60, O59 to O52).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace geo::map {

inline constexpr double kWestLongitude = 0.0;
inline constexpr double kEastLongitude = 40.0;
inline constexpr double kSouthLatitude = 52.0;
inline constexpr double kNorthLatitude = 72.0;

inline constexpr int kWidth = 600;
inline constexpr int kHeight = 600;

inline constexpr double kSquareWidthDegrees = 2.0;   // longitude
inline constexpr double kSquareHeightDegrees = 1.0;  // latitude

inline constexpr int kColumns =
    static_cast<int>((kEastLongitude - kWestLongitude) / kSquareWidthDegrees);  // 20
inline constexpr int kRows =
    static_cast<int>((kNorthLatitude - kSouthLatitude) / kSquareHeightDegrees);  // 20
inline constexpr int kSquareCount = kColumns * kRows;                            // 400

inline constexpr double kPixelsPerDegreeX = kWidth / (kEastLongitude - kWestLongitude);   // 15
inline constexpr double kPixelsPerDegreeY = kHeight / (kNorthLatitude - kSouthLatitude);  // 30

inline constexpr int kCellWidth = kWidth / kColumns;  // 30
inline constexpr int kCellHeight = kHeight / kRows;   // 30

static_assert(kCellWidth == 30 && kCellHeight == 30);
static_assert(kColumns * kCellWidth == kWidth && kRows * kCellHeight == kHeight);

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// A cell of the grid: column 0 is the westernmost, row 0 the northernmost.
struct Cell {
    int column = 0;
    int row = 0;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// Pixel position of a longitude/latitude in degrees (east and north positive). Points off the map
// give coordinates outside 0..600; the caller decides what to do with them.
constexpr Point pixelOf(double longitude, double latitude) {
    return {(longitude - kWestLongitude) * kPixelsPerDegreeX,
            (kNorthLatitude - latitude) * kPixelsPerDegreeY};
}

// Top-left pixel and centre pixel of a cell. The centre is a whole pixel well inside the cell,
// away from the border lines of the grid picture.
constexpr Point cellTopLeft(Cell cell) {
    return {static_cast<double>(cell.column * kCellWidth),
            static_cast<double>(cell.row * kCellHeight)};
}
constexpr Point cellCentre(Cell cell) {
    return {static_cast<double>(cell.column * kCellWidth + kCellWidth / 2),
            static_cast<double>(cell.row * kCellHeight + kCellHeight / 2)};
}

// The four characters of a square, e.g. "KP20".
struct Square {
    std::array<char, 4> name{};
    constexpr std::string_view text() const { return {name.data(), name.size()}; }
};

namespace detail {

constexpr char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Maidenhead: the field letters A..R count 20° of longitude from 180° W and 10° of latitude from
// 90° S; the square digits count 2° and 1° inside the field.
constexpr std::optional<double> squareWestLongitude(char field, char digit) {
    field = upper(field);
    if (field < 'A' || field > 'R' || digit < '0' || digit > '9') return std::nullopt;
    return (field - 'A') * 20.0 - 180.0 + (digit - '0') * 2.0;
}
constexpr std::optional<double> squareSouthLatitude(char field, char digit) {
    field = upper(field);
    if (field < 'A' || field > 'R' || digit < '0' || digit > '9') return std::nullopt;
    return (field - 'A') * 10.0 - 90.0 + (digit - '0') * 1.0;
}

}  // namespace detail

// The cell of a four-character square, or nothing when the text is no square or the square lies
// off the map. Field letters may be in either case.
constexpr std::optional<Cell> cellOf(std::string_view square) {
    if (square.size() != 4) return std::nullopt;
    const auto west = detail::squareWestLongitude(square[0], square[2]);
    const auto south = detail::squareSouthLatitude(square[1], square[3]);
    if (!west || !south) return std::nullopt;
    if (*west < kWestLongitude || *west >= kEastLongitude || *south < kSouthLatitude ||
        *south >= kNorthLatitude) {
        return std::nullopt;
    }
    return Cell{
        static_cast<int>((*west - kWestLongitude) / kSquareWidthDegrees),
        static_cast<int>((kNorthLatitude - kSquareHeightDegrees - *south) / kSquareHeightDegrees)};
}

// The centre pixel of a square's cell ("KP20" -> 375, 345), or nothing when it is off the map.
constexpr std::optional<Point> squareCentre(std::string_view square) {
    const auto cell = cellOf(square);
    if (!cell) return std::nullopt;
    return cellCentre(*cell);
}

// The square drawn in a cell (column 0..19, row 0..19).
constexpr Square squareAt(Cell cell) {
    const int lonSteps = static_cast<int>(kWestLongitude / kSquareWidthDegrees) + cell.column +
                         90;  // 2° steps from 180° W
    const int latSteps = static_cast<int>(kNorthLatitude / kSquareHeightDegrees) - 1 - cell.row +
                         90;  // 1° steps from 90° S
    return Square{{static_cast<char>('A' + lonSteps / 10), static_cast<char>('A' + latSteps / 10),
                   static_cast<char>('0' + lonSteps % 10), static_cast<char>('0' + latSteps % 10)}};
}

// Every square of the map, row by row from the north-west corner.
constexpr std::array<Square, kSquareCount> allSquares() {
    std::array<Square, kSquareCount> squares{};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            squares[static_cast<std::size_t>(row * kColumns + column)] = squareAt({column, row});
        }
    }
    return squares;
}

static_assert(squareAt({0, 0}).text() == "JQ01");
static_assert(squareAt({kColumns - 1, kRows - 1}).text() == "KO92");
static_assert(cellOf("KP20") == Cell{12, 11});

}  // namespace geo::map
