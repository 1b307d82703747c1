/*
 * Builds the fonts for controls and gives widgets a plain background colour. Font sizes are in
 * pixels, so text keeps its size whatever the screen's dots per inch.
 */
#include "platform/controls/look.h"

#include <QPalette>
#include <QWidget>

namespace ctl {

QFont arialFont(int pixels, bool bold, bool italic) {
    QFont font;
    // Families are tried in this order; the style hint guides the choice when none is installed.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child widget does not paint its own Window colour.
    widget->setAutoFillBackground(true);
}

}  // namespace ctl
