/*
 * Gives the list windows their common behaviour: a grid selection that always covers the current
 * row, a centred position on the primary screen, and the column set of a QSO grid. The functions
 * are independent of each other and keep no state between calls.
 */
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
        // Selecting emits selectionChanged, which runs this lambda again; the comparison ends that
        // recursion once the full row is selected.
        if (selection->selection() != row) {
            selection->select(row, QItemSelectionModel::ClearAndSelect);
        }
    };
    // Both signals are needed: the first follows moves to another row, the second repairs a
    // selection changed while the current row stays. They belong to the selection model the grid
    // has at this moment, so the grid must have its model before the call.
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, &grid, selectRow);
    QObject::connect(grid.selectionModel(), &QItemSelectionModel::selectionChanged, &grid,
                     selectRow);
}

void centreOnDesktop(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame includes the title bar. With an available area of 1920 x 1040 at the origin, a 600
    // x 500 frame lands at (660, 270).
    QRect frame(QPoint(), window.frameGeometry().size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

std::vector<ctl::GridColumn> qsoListColumns() {
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    using ctl::GridColumn;
    return {
        GridColumn{.field = "Kutsu", .title = "Kutsu", .width = 70},
        GridColumn{.field = "Pvm", .title = "Pvm", .width = 70},
        GridColumn{.field = "Utc", .title = "Utc", .width = 35, .alignment = centred},
        GridColumn{.field = "Mode", .title = "Mode", .width = 35, .alignment = centred},
        GridColumn{.field = "Rsta", .title = "Rsta", .width = 32, .alignment = centred},
        GridColumn{.field = "Rsts", .title = "Rsts", .width = 32, .alignment = centred},
        GridColumn{.field = "Ohc", .title = "Ohc", .width = 30, .alignment = centred},
        GridColumn{.field = "Qra", .title = "QRA", .width = 55},
        GridColumn{.field = "Qrb", .title = "QRB", .width = 55},
        GridColumn{.field = "Pist", .title = "Pist", .width = 35, .alignment = centred},
        GridColumn{.field = "Band", .title = "Band", .width = 40, .alignment = centred},
        GridColumn{.field = "Qsl", .title = "QSL", .width = 35},
    };
}
