// The map's pictures as the build drew them, and the painting of cells on the grid layer.

#include <QPainter>

#include "map_test.h"

namespace {

using locmap::floodFill;
using locmap::kLime;
using locmap::kWhite;
using locmap::kYellow;
using map_test::cellInterior;
using map_test::cellsOf;

// With full alpha, as QImage::pixel() returns it for an RGB32 picture.
constexpr QRgb kBlack = 0xFF000000;

// A small picture from rows of characters: '.' white, '#' black, 'y' yellow.
QImage pictureOf(const std::vector<const char*>& rows) {
    // The first row sets the width, so there must be one and every other row must be at least as
    // long.
    QImage image(int(strlen(rows[0])), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[size_t(y)][x];
            image.setPixel(x, y, c == '#' ? kBlack : c == 'y' ? kYellow : kWhite);
        }
    }
    return image;
}

// The reverse of pictureOf, with 'g' added for lime, so a failure prints as rows of characters.
// Any other colour reads as '.', like white.
std::vector<std::string> rowsOf(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row += p == kBlack ? '#' : p == kYellow ? 'y' : p == kLime ? 'g' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// The return value is the number of pixels changed. The closed ring has a 3 by 3 inside with a
// black middle, so 8 are filled and the white column outside the ring stays white.
TEST(FloodFill, FillsTheFourConnectedAreaOfTheStartColourOnly) {
    // `from` is the colour to be replaced: where the start pixel has another, or lies outside the
    // picture, nothing changes and `filled` is 0. Column 4 of a picture four wide is the first one
    // outside.
    struct Case {
        const char* name;
        std::vector<const char*> before;
        QPoint start;
        QRgb from, to;
        int filled;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"a closed ring: the inside only",
         {"#####.", "#...#.", "#.#.#.", "#...#.", "#####."},
         {1, 1},
         kWhite,
         kYellow,
         8,
         {"#####.", "#yyy#.", "#y#y#.", "#yyy#.", "#####."}},
        {"a corner touching diagonally is not a way out",
         {"..#...", "..#...", "##.###", "..#...", "..#..."},
         {0, 0},
         kWhite,
         kYellow,
         4,
         {"yy#...", "yy#...", "##.###", "..#...", "..#..."}},
        {"around a spiral and back along every line",
         {"......", ".####.", ".#..#.", ".#.##.", ".#....", ".#####"},
         {5, 4},
         kWhite,
         kLime,
         21,
         {"gggggg", "g####g", "g#gg#g", "g#g##g", "g#gggg", "g#####"}},
        {"a start of another colour changes nothing",
         {"#...", "#..."},
         {0, 0},
         kWhite,
         kYellow,
         0,
         {"#...", "#..."}},
        {"yellow back to white, as the reset does",
         {"yy#y", "yy#y"},
         {1, 1},
         kYellow,
         kWhite,
         4,
         {"..#y", "..#y"}},
        {"a start outside the picture",
         {"....", "...."},
         {4, 0},
         kWhite,
         kYellow,
         0,
         {"....", "...."}},
        {"a start above it", {"...."}, {0, -1}, kWhite, kYellow, 0, {"...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = pictureOf(c.before);
        // The picture is filled in place, so the count is checked first and then the same
        // picture's pixels.
        EXPECT_EQ(floodFill(image, c.start, c.from, c.to), c.filled);
        EXPECT_EQ(rowsOf(image), c.after);
    }
}

// Uses the tables and the picture without the program's windows. The directory comes first because
// the data is opened from it and must be closed before it goes.
class Pictures : public ::testing::Test {
  protected:
    WorkDir dir;
    TKisadata data{dir.path()};
    locmap::MapPicture picture;
};

// Every row of the delivered ruudut.db lies in a white cell of its own square, and a fill from
// it colours exactly that cell: nothing leaks into a neighbour or onto the lines.
TEST_F(Pictures, EverySquaresFillStaysInsideItsOwnCell) {
    const locmap::MapSquares squares(data);
    ASSERT_EQ(squares.all().size(), size_t(geo::map::kSquareCount));
    // A copy: filling it leaves the picture's own grid untouched, which the last comparison of the
    // test relies on.
    QImage grid = picture.grid();
    ASSERT_EQ(grid.size(), QSize(geo::map::kWidth, geo::map::kHeight));
    // Together with the size checked above, this shows that each square has exactly one row: a
    // name given twice would leave the set smaller than the list.
    QSet<QString> seen;
    for (const locmap::MapSquare& square : squares.all()) {
        SCOPED_TRACE(square.name.toStdString());
        seen.insert(square.name);
        const auto cell = geo::map::cellOf(square.name.toStdString());
        ASSERT_TRUE(cell);
        const QRect inside = cellInterior(*cell);
        // The stored pixel is where the fill starts. On a border line or in a neighbour's cell it
        // would colour the wrong area or nothing.
        ASSERT_TRUE(inside.contains(square.pixel));
        ASSERT_EQ(grid.pixel(square.pixel), kWhite);

        const int area = inside.width() * inside.height();
        // Two counts together prove the fill exact: it changed as many pixels as the inside holds,
        // and the loop below finds all of the inside yellow, so none can lie elsewhere.
        ASSERT_EQ(floodFill(grid, square.pixel, kWhite, kYellow), area);
        int yellowInside = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                yellowInside += grid.pixel(x, y) == kYellow;
            }
        }
        EXPECT_EQ(yellowInside, area) << "the fill went outside the cell";
        // Puts the cell back to white, so that each square starts from a clean grid and the final
        // comparison holds.
        floodFill(grid, square.pixel, kYellow, kWhite);
    }
    EXPECT_EQ(seen.size(), geo::map::kSquareCount) << "a square twice";
    EXPECT_EQ(grid, picture.grid()) << "the picture is white again";
}

// Painted cells keep their colour under the overlay, whose labels sit inside their cells; the
// reset brings every cell back to white.
TEST_F(Pictures, TheOverlayLetsTheCellColoursThroughAndTheResetClearsThem) {
    const locmap::MapSquares squares(data);
    ASSERT_EQ(picture.overlay().size(), QSize(geo::map::kWidth, geo::map::kHeight));
    for (const locmap::MapSquare& square : squares.all()) {
        // Of the 400 squares one in ten has a name ending in 0, which gives 40 lime cells and 360
        // yellow. The colours run in rows across the map, so a fill that leaked north or south
        // would mix them.
        picture.paint(square, square.name.endsWith('0') ? locmap::Highlight::Lime
                                                        : locmap::Highlight::Yellow);
    }
    EXPECT_EQ(cellsOf(picture.grid(), kLime).size(), 40);
    EXPECT_EQ(cellsOf(picture.grid(), kYellow).size(), 360);

    // Where the overlay draws nothing, the cell's own colour is shown; every cell shows it in
    // a good part of its inside, around its number in the top left corner.
    const QImage shown = picture.composed();
    for (const auto& square : geo::map::allSquares()) {
        const QRect inside = cellInterior(*geo::map::cellOf(square.text()));
        // Read from the grid below the overlay, so a label drawn over that corner cannot change
        // the expected colour.
        const QRgb colour = picture.grid().pixel(inside.topLeft());
        int through = 0;
        int label = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const int alpha = qAlpha(picture.overlay().pixel(x, y));
                if (alpha == 0) {
                    ASSERT_EQ(shown.pixel(x, y), colour) << square.text() << " " << x << "," << y;
                    ++through;
                }
                // Adds one for each pixel more than half opaque in the 14 by 12 corner at the top
                // left, where the square's number is drawn.
                label += x < inside.left() + 14 && y < inside.top() + 12 && alpha > 128;
            }
        }
        // The labels may cover much of a cell, but over a fifth of its inside has to stay fully
        // clear for the colour to be recognised.
        EXPECT_GT(through, inside.width() * inside.height() / 5) << square.text();
        EXPECT_GT(label, 8) << square.text() << ": no number in the cell";
    }

    // The reset needs the squares for the pixels where its fills start. cellsOf also fails if the
    // colour occurs outside the cells, so the last line shows that the border lines are not white.
    picture.reset(squares);
    EXPECT_TRUE(cellsOf(picture.grid(), kYellow).isEmpty());
    EXPECT_TRUE(cellsOf(picture.grid(), kLime).isEmpty());
    EXPECT_EQ(cellsOf(picture.grid(), kWhite).size(), geo::map::kSquareCount);
}

}  // namespace
