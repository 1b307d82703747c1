#pragma once

#include <QPixmap>
#include <QSize>

// The windows' pictures, drawn from the SVG files in windows/pictures.
namespace pictures {

// A guyed radio mast with a yagi against a winter evening sky: the background of the splash
// window and of the about window, drawn to fill `size`.
QPixmap mast(QSize size);

// The about window's small picture: a yagi beaming over a snowy ridge, 114 x 41 pixels.
QPixmap aboutPlate();

// The magnifier of the municipality register's search row, 16 x 16 pixels.
QPixmap magnifier();

}  // namespace pictures
