#pragma once

// The locator map's fixtures: QSO rows written into a working directory, and the colours of the
// map's cells read back from the grid picture's pixels.

#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QString>

#include "app_test.h"
#include "geo/map_projection.h"
#include "windows/map_picture.h"

namespace map_test {

struct Qso {
    int contest;
    int number;
    QString qra;
    double band = 144;
    QString muoto = QStringLiteral("Tropo");
};

inline void addQsos(const WorkDir& dir, std::initializer_list<Qso> qsos) {
    for (const Qso& q : qsos) {
        app_test::sql(dir.path("kisarivi.db"),
                      "INSERT INTO kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, Pvm, Utc, Mode, "
                      "Rsta, Rsts, Band, Muoto) VALUES (?1, ?2, ?3, ?4, '2024-05-07', "
                      "'12:00:00.000', 'SSB', '59', '59', ?5, ?6)",
                      {double(q.contest), double(q.number), QStringLiteral("OH%1X").arg(q.number),
                       q.qra.isEmpty() ? QVariant() : QVariant(q.qra), q.band, q.muoto});
    }
}

// The inside of a cell: every pixel within its border ring.
inline QRect cellInterior(geo::map::Cell cell) {
    const geo::map::Point corner = geo::map::cellTopLeft(cell);
    return {int(corner.x) + 1, int(corner.y) + 1, geo::map::kCellWidth - 2,
            geo::map::kCellHeight - 2};
}

inline QString squareName(geo::map::Cell cell) {
    const auto name = geo::map::squareAt(cell).text();
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// The colour of every cell of a grid picture, from its pixels: a cell whose inside is not of one
// colour fails the test.
inline QHash<QString, QRgb> cellColours(const QImage& grid) {
    QHash<QString, QRgb> colours;
    for (const auto& square : geo::map::allSquares()) {
        const auto cell = *geo::map::cellOf(square.text());
        const QRect inside = cellInterior(cell);
        const QRgb colour = grid.pixel(inside.topLeft());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (grid.pixel(x, y) != colour) {
                    ADD_FAILURE() << "cell " << squareName(cell).toStdString()
                                  << " is not of one colour at " << x << "," << y;
                    return colours;
                }
            }
        }
        colours.insert(squareName(cell), colour);
    }
    return colours;
}

// The squares whose cells are of that colour, sorted; no other pixel of the picture has it.
inline QStringList cellsOf(const QImage& grid, QRgb colour) {
    QStringList squares;
    const QHash<QString, QRgb> colours = cellColours(grid);
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        if (it.value() == colour) squares << it.key();
    }
    squares.sort();
    int pixels = 0;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) pixels += grid.pixel(x, y) == colour;
    }
    const QRect inside = cellInterior({0, 0});
    EXPECT_EQ(pixels, squares.size() * inside.width() * inside.height())
        << "the colour lies outside the cells";
    return squares;
}

}  // namespace map_test
