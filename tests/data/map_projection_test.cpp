// The locator map's projection: degrees to pixels, squares to cells, and the list of squares.

#include "geo/map_projection.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace geo::map {
// Readable failure messages.
void PrintTo(const Cell& c, std::ostream* out) {
    *out << "cell " << c.column << "," << c.row;
}
void PrintTo(const Point& p, std::ostream* out) {
    *out << "pixel " << p.x << "," << p.y;
}
}  // namespace geo::map

namespace {

using geo::map::Cell;
using geo::map::Point;

// Usable at compile time, as the map pictures and the generator may need.
static_assert(geo::map::squareCentre("KP20") == Point{375, 345});
static_assert(geo::map::allSquares().size() == 400);

// West and south edge of a square in degrees, from the Maidenhead definition.
struct Degrees {
    double longitude, latitude;
};
Degrees southWest(const std::string& s) {
    return {(s[0] - 'A') * 20.0 - 180 + (s[2] - '0') * 2.0,
            (s[1] - 'A') * 10.0 - 90 + (s[3] - '0')};
}

TEST(MapProjection, DegreesGiveLinearPixelsWithNorthAtTheTop) {
    struct Case {
        double longitude, latitude, x, y;
    };
    const std::vector<Case> cases = {
        {0, 72, 0, 0},                 // north-west corner
        {40, 72, 600, 0},              // north-east corner
        {0, 52, 0, 600},               // south-west corner
        {40, 52, 600, 600},            // south-east corner
        {20, 62, 300, 300},            // centre
        {24.94, 60.17, 374.1, 354.9},  // Helsinki
        {-2, 73, -30, -30},            // off the map stays off it
    };
    for (const auto& c : cases) {
        const Point p = geo::map::pixelOf(c.longitude, c.latitude);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.longitude << " " << c.latitude;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.longitude << " " << c.latitude;
    }
}

TEST(MapProjection, SquaresFindTheirCellOrNoneWhenOffTheMapOrMalformed) {
    struct Case {
        std::string square;
        std::optional<Cell> cell;
    };
    const std::vector<Case> cases = {
        {"KP20", Cell{12, 11}}, {"kp20", Cell{12, 11}},   {"JQ01", Cell{0, 0}},
        {"KQ91", Cell{19, 0}},  {"JO02", Cell{0, 19}},    {"KO92", Cell{19, 19}},
        {"JP90", Cell{9, 11}},  {"KP00", Cell{10, 11}},   {"JP69", Cell{6, 2}},
        {"JO01", std::nullopt},  // 51° N, south of the map
        {"JQ02", std::nullopt},  // 72° N, north of it
        {"IP90", std::nullopt},  // 2° W
        {"LP00", std::nullopt},  // 40° E
        {"KP2", std::nullopt},  {"KP20AB", std::nullopt}, {"", std::nullopt},
        {"ZP20", std::nullopt}, {"KP2A", std::nullopt},   {"K P2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(geo::map::cellOf(c.square), c.cell) << c.square;
        EXPECT_EQ(geo::map::squareCentre(c.square).has_value(), c.cell.has_value()) << c.square;
    }
}

TEST(MapProjection, EverySquareIsListedOnceAndItsCentreIsTheProjectedMiddleOfTheSquare) {
    std::set<std::string> names;
    std::set<std::pair<int, int>> cells;
    for (const auto& square : geo::map::allSquares()) {
        const std::string name(square.text());
        names.insert(name);
        const auto cell = geo::map::cellOf(name);
        ASSERT_TRUE(cell.has_value()) << name;
        EXPECT_EQ(geo::map::squareAt(*cell).text(), name);
        cells.insert({cell->column, cell->row});

        // The cell drawn for the square covers the square's degrees exactly.
        const Degrees sw = southWest(name);
        const Point topLeft = geo::map::cellTopLeft(*cell);
        const Point projectedTopLeft = geo::map::pixelOf(sw.longitude, sw.latitude + 1);
        EXPECT_EQ(topLeft, projectedTopLeft) << name;
        const Point centre = *geo::map::squareCentre(name);
        EXPECT_EQ(centre, geo::map::pixelOf(sw.longitude + 1, sw.latitude + 0.5)) << name;
        EXPECT_EQ(centre.x - topLeft.x, 15) << name;
        EXPECT_EQ(centre.y - topLeft.y, 15) << name;
    }
    EXPECT_EQ(names.size(), 400u);
    EXPECT_EQ(cells.size(), 400u);
    const auto squares = geo::map::allSquares();
    EXPECT_EQ(squares.front().text(), "JQ01");  // north-west first
    EXPECT_EQ(squares.back().text(), "KO92");   // south-east last
}

}  // namespace
