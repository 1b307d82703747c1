#include "platform/controls/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ctl {

QPixmap svgPicture(const QString& file, QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return picture;
}

}  // namespace ctl
