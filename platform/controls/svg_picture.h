#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <initializer_list>

namespace ctl {

// The SVG picture `file` (a resource path such as ":/icons/open.svg") drawn to fill `size`
// pixels, on a transparent background.
QPixmap svgPicture(const QString& file, QSize size);

// The SVG picture `file` as an icon, drawn once for each of the square `sizes` (in pixels).
QIcon svgIcon(const QString& file, std::initializer_list<int> sizes);

}  // namespace ctl
