// The floors of the start-up benchmark, started and timed the same way as the program and ending
// at their first paint: a bare Qt window, or with the argument "furnished" a window with what
// every logging window has (a menu bar, a caption line, an entry line and a table of QSO rows
// under a 20-column header) and nothing of its own.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstring>

#include "app/first_paint.h"

namespace {

void furnish(QMainWindow& window) {
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Tiedosto"));
    menu->addAction(QStringLiteral("Lopetus"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("VHF-testi 2024-05-11")));
    layout->addWidget(new QLineEdit);
    auto* table = new QTableWidget(30, 20);
    for (int column = 0; column < table->columnCount(); ++column) {
        table->setHorizontalHeaderItem(
            column, new QTableWidgetItem(QStringLiteral("Kenttä%1").arg(column)));
        for (int row = 0; row < table->rowCount(); ++row) {
            table->setItem(row, column, new QTableWidgetItem(QStringLiteral("OH2ABC")));
        }
    }
    layout->addWidget(table);
    window.setCentralWidget(central);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    if (argc > 1 && std::strcmp(argv[1], "furnished") == 0) furnish(window);
    QuitAtFirstPaint::watch(window);
    window.show();
    return QApplication::exec();
}
