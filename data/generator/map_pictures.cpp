/*
 * Draws the locator map as two PNG pictures of equal size: an opaque grid of bordered cells, and a
 * transparent overlay with national borders, coastlines and labels. Both take their positions from
 * the projection in geo::map, so the overlay's lines and labels fall on the right cells of the
 * grid. makeMapPictures checks the arguments, creates the Qt application that text drawing needs,
 * and then draws and saves the grid before the overlay. The helpers report trouble by throwing; it
 * is caught there, and both outputs are removed.
 */
#include "data/generator/map_pictures.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "geo/map_projection.h"

namespace {

namespace map = geo::map;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Colours of the grid: a cell's own border, and the border where the field changes (also the
// frame of the map). Neither may be white, yellow or lime, the colours that the program paints.
const QColor kSquareBorder(176, 176, 204);
const QColor kFieldBorder(200, 0, 0);
const QColor kCoast(0, 0, 150);
const QColor kNationalBorder(130, 70, 0);
const QColor kSquareNumber(40, 40, 40);
const QColor kFieldLetters(170, 0, 0);

const char kNotice[] =
    "Coastlines and national borders: GSHHG 2.3.7 (intermediate resolution), distributed under "
    "the GNU Lesser General Public License, version 3 or later.";

// The polylines of a file: "longitude<TAB>latitude" a line, a line starting with '>' before
// each segment. Each segment comes back in map pixels.
std::vector<QPolygonF> readPolylines(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw Failure(file.toStdString() + ": cannot read");
    }
    QTextStream lines(&in);
    std::vector<QPolygonF> segments;
    int number = 0;
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        ++number;
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1Char('>'))) {
            // Later points join this segment until the next '>'. A segment left without points
            // draws nothing.
            segments.emplace_back();
            continue;
        }
        const QStringList values = line.split(QLatin1Char('\t'));
        bool longitudeOk = false;
        bool latitudeOk = false;
        // value() gives an empty string for a missing field, so a line with one number fails the
        // conversion instead of reading past the list.
        const double longitude = values.value(0).toDouble(&longitudeOk);
        const double latitude = values.value(1).toDouble(&latitudeOk);
        // A point before the first '>' has no segment to join, and back() on an empty vector would
        // be undefined, so this test has to come first.
        if (values.size() != 2 || !longitudeOk || !latitudeOk || segments.empty()) {
            throw Failure(file.toStdString() + ":" + std::to_string(number) +
                          ": not a point of a segment");
        }
        const map::Point p = map::pixelOf(longitude, latitude);
        segments.back() << QPointF(p.x, p.y);
    }
    return segments;
}

// The field is the first two characters of the square's name: KP20 lies in KP. drawLabels prints
// the two after them.
QString fieldOf(map::Cell cell) {
    const auto name = map::squareAt(cell).text();
    return QString::fromLatin1(name.data(), 2);
}

// The callers ask this before fieldOf, because a neighbour of an edge cell can have column or row
// -1, or one past the last.
bool onMap(map::Cell cell) {
    return cell.column >= 0 && cell.column < map::kColumns && cell.row >= 0 &&
           cell.row < map::kRows;
}

// The colour of a cell's border line towards a neighbour.
QColor borderTowards(map::Cell cell, map::Cell neighbour) {
    // KP20 and KO29 below it differ in field, so both draw their shared side in the field colour.
    // A side at the map's edge gets it too, which makes the frame.
    if (!onMap(neighbour) || fieldOf(neighbour) != fieldOf(cell)) return kFieldBorder;
    return kSquareBorder;
}

// Every cell is closed by its own one-pixel ring, so a fill started inside stays inside; two
// neighbours' rings make the two-pixel line between them.
QImage drawGrid() {
    QImage grid(map::kWidth, map::kHeight, QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter painter(&grid);
    for (int row = 0; row < map::kRows; ++row) {
        for (int column = 0; column < map::kColumns; ++column) {
            const map::Cell cell{column, row};
            const map::Point corner = map::cellTopLeft(cell);
            const int left = int(corner.x);
            const int top = int(corner.y);
            // The last pixel that still belongs to the cell: with left at 80 and a width of 40 it
            // is 119, and the next cell starts at 120.
            const int right = left + map::kCellWidth - 1;
            const int bottom = top + map::kCellHeight - 1;
            painter.fillRect(left, top, map::kCellWidth, 1, borderTowards(cell, {column, row - 1}));
            painter.fillRect(left, bottom, map::kCellWidth, 1,
                             borderTowards(cell, {column, row + 1}));
            // The vertical sides are painted after the horizontal ones, so they decide the colour
            // of the corner pixels that both cover.
            painter.fillRect(left, top, 1, map::kCellHeight,
                             borderTowards(cell, {column - 1, row}));
            painter.fillRect(right, top, 1, map::kCellHeight,
                             borderTowards(cell, {column + 1, row}));
        }
    }
    return grid;
}

QFont labelFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels keeps the labels in proportion to the cells whatever the platform's
    // resolution; a size in points would vary with it.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawPolylines(QPainter& painter, const std::vector<QPolygonF>& segments, const QPen& pen) {
    painter.setPen(pen);
    // Segments are drawn one by one and left open, so no line joins the end of one to the start of
    // the next.
    for (const QPolygonF& segment : segments) painter.drawPolyline(segment);
}

// The square's two digits in the top left corner of every cell; the field's letters in the
// lower half of the north-western cell of each field that the map shows.
void drawLabels(QPainter& painter) {
    for (int row = 0; row < map::kRows; ++row) {
        for (int column = 0; column < map::kColumns; ++column) {
            const map::Cell cell{column, row};
            const map::Point corner = map::cellTopLeft(cell);
            // Inset by 3 pixels at the sides and 2 at the top and bottom, hence the 6 and 4 taken
            // off, which keeps the text clear of the cell's border.
            const QRectF inside(corner.x + 3, corner.y + 2, map::kCellWidth - 6,
                                map::kCellHeight - 4);
            const auto name = map::squareAt(cell).text();
            // Set again for every cell, since the field letters below change both pen and font.
            painter.setPen(kSquareNumber);
            painter.setFont(labelFont(10, false));
            painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop,
                             QString::fromLatin1(name.data() + 2, 2));
            // Off the map counts as a change of field, so a field cut by the map's edge still gets
            // its letters. The onMap test must stand first to keep fieldOf from a cell outside.
            const bool fieldStartsHere =
                !onMap({column - 1, row}) || fieldOf({column - 1, row}) != fieldOf(cell);
            const bool fieldTopHere =
                !onMap({column, row - 1}) || fieldOf({column, row - 1}) != fieldOf(cell);
            if (fieldStartsHere && fieldTopHere) {
                painter.setPen(kFieldLetters);
                painter.setFont(labelFont(12, true));
                painter.drawText(inside, Qt::AlignRight | Qt::AlignBottom, fieldOf(cell));
            }
        }
    }
}

QImage drawOverlay(const QString& coastFile, const QString& bordersFile) {
    QImage overlay(map::kWidth, map::kHeight, QImage::Format_ARGB32);
    // Whatever is not drawn stays transparent, so that a picture underneath shows through.
    overlay.fill(Qt::transparent);
    QPainter painter(&overlay);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPen border(kNationalBorder, 1.2, Qt::DashLine);
    // Later drawing covers earlier: the coast lies over the national borders, and the labels come
    // last so that no line crosses them.
    drawPolylines(painter, readPolylines(bordersFile), border);
    drawPolylines(painter, readPolylines(coastFile), QPen(kCoast, 1.2));
    drawLabels(painter);
    // Painting must be finished before the image itself is changed and returned.
    painter.end();
    // Stored in the image's text, which Qt's PNG writer puts into the file, so the notice travels
    // with the picture.
    overlay.setText(QStringLiteral("Copyright"), QString::fromLatin1(kNotice));
    return overlay;
}

void save(const QImage& picture, const QString& file) {
    // The result is ignored because the file may well not exist; a path that cannot be written
    // shows in the save below.
    QFile::remove(file);
    if (!picture.save(file, "PNG")) throw Failure(file.toStdString() + ": cannot write");
}

}  // namespace

int makeMapPictures(int argc, char** argv) {
    // The program's name, "pictures" and four paths make six.
    if (argc != 6) {
        std::cerr << "usage: make_tables pictures <coast.txt> <borders.txt> <grid.png> "
                     "<overlay.png>\n";
        return 2;
    }
    // The labels need fonts, and the fonts a platform; the generator needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString coast = QString::fromLocal8Bit(argv[2]);
    const QString borders = QString::fromLocal8Bit(argv[3]);
    const QString grid = QString::fromLocal8Bit(argv[4]);
    const QString overlay = QString::fromLocal8Bit(argv[5]);
    try {
        // The grid is already on disk if the overlay then fails, on an unreadable coast file for
        // example; the handler deletes both, so neither is left without the other.
        save(drawGrid(), grid);
        save(drawOverlay(coast, borders), overlay);
    } catch (const std::exception& e) {
        std::cerr << "make_tables: pictures: " << e.what() << '\n';
        QFile::remove(grid);
        QFile::remove(overlay);
        return 1;
    }
    return 0;
}
