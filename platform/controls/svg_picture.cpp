/*
 * Renders SVG files into pixmaps and icons; an icon reuses one parsed renderer for its sizes.
 */
#include "platform/controls/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ctl {

namespace {

QPixmap draw(QSvgRenderer& renderer, QSize size) {
    QPixmap picture(size);
    // A new QPixmap has undefined content, so it is cleared before the picture is painted over it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return picture;
}

}  // namespace

QPixmap svgPicture(const QString& file, QSize size) {
    QSvgRenderer renderer(file);
    return draw(renderer, size);
}

QIcon svgIcon(const QString& file, std::initializer_list<int> sizes) {
    QSvgRenderer renderer(file);
    QIcon icon;
    for (const int pixels : sizes) icon.addPixmap(draw(renderer, {pixels, pixels}));
    return icon;
}

}  // namespace ctl
