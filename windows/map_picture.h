#pragma once

// The locator map's two pictures and the painting of worked squares on the grid layer, for the
// map window and the command line alike. No window is needed.

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QSet>
#include <QString>
#include <functional>

#include "db/map_rows.h"

class TKisadata;

namespace locmap {

inline constexpr QRgb kWhite = 0xFFFFFFFF;   // not worked
inline constexpr QRgb kYellow = 0xFFFFFF00;  // worked
inline constexpr QRgb kLime = 0xFF00FF00;    // worked, first over a satellite

QRgb colourOf(Highlight highlight);

// Fills the area of `from` pixels that is 4-connected to `start` with `to`, and returns the
// number of pixels filled: none when `start` lies outside the image or has another colour.
// The image must be of Format_RGB32 or Format_ARGB32.
int floodFill(QImage& image, QPoint start, QRgb from, QRgb to);

class MapPicture {
  public:
    // The pictures that the build drew: the grid (Image2) and the overlay (Image1).
    MapPicture();

    const QImage& grid() const { return grid_; }
    const QImage& overlay() const { return overlay_; }
    // The overlay laid on the grid, as the window shows the two.
    QImage composed() const;

    // Clears the map and paints the squares of the choice: every square's cell back to white,
    // then each square on the map in the colour of its first QSO. A row of ruudut.db whose
    // pixel is not inside a white cell cannot be painted; it is told once, through `warn`.
    MapRows draw(TKisadata& data, const MapRequest& request);

    // The cells yellow or lime again white, from every square's pixel.
    void reset(const MapSquares& squares);
    // Fills the white cell around the square's pixel; a coloured cell keeps its colour.
    void paint(const MapSquare& square, Highlight highlight);

    // Where the warnings about unpaintable squares go (by default standard error).
    std::function<void(const QString& message)> warn;

  private:
    void warnUnpaintable(const MapSquares& squares);

    QImage grid_;
    QImage overlay_;
    QSet<QString> warned_;
};

// Saves a picture of the map as a PNG file. A table file or the backup file as the target is
// refused, and a failed write leaves an earlier file as it was; either throws tbl::EngineError
// with a Finnish message naming the file.
void savePicture(const TKisadata& data, const QImage& picture, const QString& file);

}  // namespace locmap
