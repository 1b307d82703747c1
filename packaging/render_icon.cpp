// Draws the icon's PNG sizes from its SVG for the package:
//   render_icon <icon.svg> <size> <output.png> [<size> <output.png> ...]

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

// Renders the SVG once for each size and file pair into a transparent square image and saves it.
// It stops at the first failure and leaves the images already saved in place: 2 means bad
// arguments, 1 a file that cannot be read or written.
int main(int argc, char** argv) {
    // The program name, the SVG and n pairs make 2 + 2n arguments: two pairs give 6, while 5 would
    // leave a size without its file.
    if (argc < 4 || argc % 2 != 0) {
        std::fputs("käyttö: render_icon KUVAKE.svg KOKO TULOS.png [KOKO TULOS.png ...]\n", stderr);
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer icon(QString::fromLocal8Bit(argv[1]));
    if (!icon.isValid()) {
        std::fprintf(stderr, "render_icon: kuvaketta %s ei voi lukea\n", argv[1]);
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "render_icon: koko %s ei kelpaa\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        icon.render(&painter);
        painter.end();
        if (!image.save(QString::fromLocal8Bit(argv[i + 1]))) {
            std::fprintf(stderr, "render_icon: kuvaa %s ei voi tallentaa\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
