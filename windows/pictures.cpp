#include "windows/pictures.h"

#include <QString>

#include "platform/controls/svg_picture.h"

// The pictures are compiled into a static library: naming their initialiser keeps the linker
// from leaving them out, and registers them before the first use. (The initialiser is named
// outside every namespace, an unnamed one too.)
static QPixmap picture(const char* name, QSize size) {
    static const bool registered = [] {
        Q_INIT_RESOURCE(window_pictures);
        return true;
    }();
    Q_UNUSED(registered);
    return ctl::svgPicture(QStringLiteral(":/pictures/") + QLatin1String(name), size);
}

namespace pictures {

QPixmap mast(QSize size) {
    return picture("mast.svg", size);
}

QPixmap aboutPlate() {
    return picture("about.svg", {114, 41});
}

QPixmap magnifier() {
    return picture("magnifier.svg", {16, 16});
}

}  // namespace pictures
