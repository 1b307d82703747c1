#pragma once

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "platform/report/report.h"

// A rendered report: what each page holds, placed in millimetres from the paper's top left
// corner. The preview draws these at any zoom, the printer and the PDF writer take the same.
namespace rpt {

// One line of text in its box, set at the box's top.
struct PlacedText {
    QRectF box;
    QString text;
    Font font;
    Align align = Align::Left;
    // A text that runs past the column of its band (a label of a label sheet) shows only
    // inside that column's part of the band.
    std::optional<QRectF> clip;
};

struct PlacedLine {
    QLineF line;
    Pen pen = Pen::Thin;
};

struct PlacedRectangle {
    QRectF box;
    Pen pen = Pen::Thin;
};

struct PlacedPicture {
    QRectF box;
    QImage picture;
};

using Placed = std::variant<PlacedText, PlacedLine, PlacedRectangle, PlacedPicture>;

struct Page {
    std::vector<Placed> items;
};

struct Pages {
    QString documentName;  // the report's, as it was when these were rendered
    QSizeF paper;
    std::vector<Page> pages;

    int count() const { return int(pages.size()); }
};

}  // namespace rpt
