/*
 * Keeps the map as two layers and repaints the lower one, the grid, for each request. A drawing
 * turns the coloured cells back to white, checks that each square's pixel lies on white, lets
 * walkMapRows choose the squares and then fills their cells. The check has to follow the clearing,
 * because it takes a cell of another colour for one that cannot be painted. The grid holds the
 * colours from one drawing to the next, while the overlay is only read.
 */
#include "windows/map_picture.h"

#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>
#include <vector>

#include "io/protected_files.h"
#include "platform/table/errors.h"

namespace locmap {

namespace {

QImage loadPicture(const QString& resource, QImage::Format format) {
    const QImage picture(resource);
    if (picture.isNull()) {
        throw tbl::EngineError(
            QStringLiteral("Lokaattorikartan kuvaa %1 ei ole ohjelmassa").arg(resource));
    }
    return picture.convertToFormat(format);
}

void toStandardError(const QString& message) {
    const QByteArray bytes = (QStringLiteral("tuiskuri: ") + message + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool inside(const QImage& image, QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < image.width() && p.y() < image.height();
}

QRgb* line(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

}  // namespace

QRgb colourOf(Highlight highlight) {
    return highlight == Highlight::Lime ? kLime : kYellow;
}

// Scanline fill: each run of `from` pixels on a line is filled at once, and the lines above and
// below are searched for runs that touch it.
int floodFill(QImage& image, QPoint start, QRgb from, QRgb to) {
    // With equal colours a filled pixel would still match `from`, and neighbouring lines would
    // seed each other without end.
    if (from == to || !inside(image, start) || image.pixel(start) != from) return 0;
    int filled = 0;
    std::vector<QPoint> seeds{start};
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        QRgb* pixels = line(image, seed.y());
        // A run can be seeded from the line above and from the line below; the later seed finds
        // its pixel filled and is dropped, so no pixel is counted twice.
        if (pixels[seed.x()] != from) continue;
        int left = seed.x();
        while (left > 0 && pixels[left - 1] == from) --left;
        int right = seed.x();
        while (right + 1 < image.width() && pixels[right + 1] == from) ++right;
        for (int x = left; x <= right; ++x) pixels[x] = to;
        filled += right - left + 1;
        for (const int y : {seed.y() - 1, seed.y() + 1}) {
            if (y < 0 || y >= image.height()) continue;
            const QRgb* next = line(image, y);
            for (int x = left; x <= right; ++x) {
                // One seed for each touching run, at its first pixel within left..right. With the
                // run 3..8 filled and `from` pixels at 2..4 and 7..9 on this line, the seeds are 3
                // and 7; pixels 2 and 9 are reached when those seeds are widened.
                if (next[x] == from && (x == left || next[x - 1] != from)) seeds.emplace_back(x, y);
            }
        }
    }
    return filled;
}

MapPicture::MapPicture()
    : warn(toStandardError),
      grid_(loadPicture(QStringLiteral(":/map/grid.png"), QImage::Format_RGB32)),
      overlay_(
          loadPicture(QStringLiteral(":/map/overlay.png"), QImage::Format_ARGB32_Premultiplied)) {}

QImage MapPicture::composed() const {
    // The conversion makes a separate picture, so the overlay's lines and labels never reach
    // grid_, where they would break up the white cells that floodFill needs.
    QImage picture = grid_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.drawImage(0, 0, overlay_);
    painter.end();
    return picture.convertToFormat(QImage::Format_RGB32);
}

MapRows MapPicture::draw(TKisadata& data, const MapRequest& request) {
    const MapSquares squares(data);
    reset(squares);
    warnUnpaintable(squares);
    MapRows rows = walkMapRows(data, request, squares);
    for (const SquarePaint& paint : rows.painted) this->paint(paint.square, paint.colour);
    return rows;
}

void MapPicture::reset(const MapSquares& squares) {
    for (const MapSquare& square : squares.all()) {
        // The cell's last colour is not remembered, so both are tried; the fill whose colour does
        // not match returns at once.
        floodFill(grid_, square.pixel, kYellow, kWhite);
        floodFill(grid_, square.pixel, kLime, kWhite);
    }
}

void MapPicture::paint(const MapSquare& square, Highlight highlight) {
    floodFill(grid_, square.pixel, kWhite, colourOf(highlight));
}

void MapPicture::warnUnpaintable(const MapSquares& squares) {
    for (const MapSquare& square : squares.all()) {
        if (inside(grid_, square.pixel) && grid_.pixel(square.pixel) == kWhite) continue;
        if (warned_.contains(square.name)) continue;
        // Marked before `warn` is looked at: a square met while `warn` is empty counts as told and
        // stays silent in later drawings.
        warned_.insert(square.name);
        if (!warn) continue;
        warn(QStringLiteral("ruudut.db: ruudun %1 piste (%2, %3) ei ole kartan valkoisen ruudun "
                            "sisällä; ruutua ei voi värittää kartalle")
                 .arg(square.name)
                 .arg(square.pixel.x())
                 .arg(square.pixel.y()));
    }
}

void savePicture(const TKisadata& data, const QImage& picture, const QString& file) {
    io::refuseProtectedTarget(data, file);
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and puts it in the target's place only in commit(),
    // which is reached only when the picture was written whole.
    const bool saved = out.open(QIODevice::WriteOnly) && picture.save(&out, "PNG") && out.commit();
    if (!saved) {
        throw tbl::EngineError(QStringLiteral("Kuvaa ei voi tallentaa tiedostoon %1: %2")
                                   .arg(QDir::toNativeSeparators(file), out.errorString()));
    }
}

}  // namespace locmap
