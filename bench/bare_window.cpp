// The floor of the start-up benchmark: a bare Qt window that ends at its first paint, started
// and timed the same way as the program.
#include <QApplication>
#include <QWidget>

#include "app/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    QuitAtFirstPaint::watch(window);
    window.show();
    return QApplication::exec();
}
