#include "windows/list_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/controls/db_grid.h"

void keepWholeRowSelected(ctl::DBGrid& grid) {
    const auto selectRow = [&grid] {
        QItemSelectionModel* selection = grid.selectionModel();
        const QModelIndex current = grid.currentIndex();
        const int columns = grid.model()->columnCount();
        if (!current.isValid() || columns == 0) return;
        const QItemSelection row(grid.model()->index(current.row(), 0),
                                 grid.model()->index(current.row(), columns - 1));
        if (selection->selection() != row) {
            selection->select(row, QItemSelectionModel::ClearAndSelect);
        }
    };
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, &grid, selectRow);
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::selectionChanged, &grid,
                     selectRow);
}

void centreOnDesktop(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(), window.frameGeometry().size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
