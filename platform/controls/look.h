#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The program's look: Arial (or a font of Arial's widths) in pixel sizes, and its colours.
namespace ctl {

QFont arialFont(int pixels, bool bold = false, bool italic = false);
// The windows' own font: 11-pixel "MS Sans Serif" or the nearest there is.
QFont windowFont();

inline const QColor kLightBlue{182, 208, 226};
inline const QColor kNavy{0, 0, 128};

void fillBackground(QWidget* widget, const QColor& colour);

}  // namespace ctl
