#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace ctl {

// The SVG picture `file` (a resource path such as ":/icons/open.svg") drawn to fill `size`
// pixels, on a transparent background.
QPixmap svgPicture(const QString& file, QSize size);

}  // namespace ctl
