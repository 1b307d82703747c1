#pragma once

#include <vector>

#include "platform/controls/grid_column.h"

class QWidget;
namespace ctl {
class DBGrid;
}

// What the list windows (the contest list, the QSO list) share.

// The grid's current row is selected as a whole, however the grid or its table moved to it.
void keepWholeRowSelected(ctl::DBGrid& grid);

// Centres the window on the desktop, as the list windows open at every showing.
void centreOnDesktop(QWidget& window);

// The columns of the QSO list's grid; the station history shows the same, with the form added.
std::vector<ctl::GridColumn> qsoListColumns();
