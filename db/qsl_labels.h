#pragma once

#include <QString>

#include "db/qso_selection.h"

namespace tbl {
class Table;
}

// The rules of the QSL label sheets: the geometry of the label stock from the settings, which
// QSOs each of the four label commands prints and in what order, and the texts of a label.
namespace labels {

// The label stock, in millimetres, on A4 portrait: labels fill a column from the top margin down,
// then the next column, and a new sheet begins after the last column.
struct Sheet {
    static constexpr double kPaperWidth = 210, kPaperHeight = 297;

    int columns = 3;
    double labelHeight = 34.9;
    double top = 5, bottom = 10, left = 5, right = 0;

    double labelWidth() const { return (kPaperWidth - left - right) / columns; }
    // How many labels fit between the top and bottom margins.
    int labelsPerColumn() const;
};

// The geometry of the settings ("QSO-tarrat") in the station record. Throws tbl::EngineError
// with a Finnish message naming the setting when "Tarroja sivusuunnassa" is not a whole number
// 1 to 4, when a label height or a margin could not be laid out (a height of 0 or less, a
// negative margin) or when the margins leave no room for one label.
Sheet sheetOf(const tbl::Table& station);

// The four label commands of the menu.
enum class Run {
    PromisedThisLog,  // "QSO-tarrat luvatuille tästä lokista"
    PromisedAllLogs,  // "QSO-tarrat luvatuille kaikista lokeista"
    AllThisLog,       // "QSO-tarrat kaikille tästä lokista"
    AllAllLogs,       // "QSO-tarrat kaikille kaikista lokeista"
};

// The rows that get labels: the promised ones (a QSL state with "L") or all, of the current
// contest or of every contest; by call sign, but the promised ones of this log, which keep the
// table's order (QSO number).
QsoSelection::Choice selectionOf(Run run);

// The date and time line of the QSO row that `qso` stands on: "3.6.2001, 0905UTC".
QString dateLine(const tbl::Table& qso);
// The band line: "144 MHz Tropo SSB RST 59", or for a satellite QSO (propagation "Sat" in any
// case) the satellite of its remark: "Via AO-40 RST 59".
QString bandLine(const tbl::Table& qso);

}  // namespace labels
