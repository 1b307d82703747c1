#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

#include "db/qso_selection.h"

class TKisadata;

// The worked squares list: every contest's QSOs on one band in a date range, grouped by
// propagation mode, date and square, as a text file. The printed list (reports/workitut2) shows
// the same rows.
namespace io {

// What the list is made of, as the date-range window holds it.
struct SquareListChoice {
    QString band;            // a whole number of MHz, as typed ("144")
    QDate from, to;          // the QSOs dated after `from`, up to and including `to`
    bool bigSquares = true;  // squares of four characters (KP14), or whole locators (KP14RA)
};

// One QSO of the list.
struct SquareListQso {
    QString muoto;  // propagation mode
    QDate pvm;
    QTime utc;
    QString kutsu;
    QString qra;
};

// The list's text and its two counts.
struct SquareList {
    QStringList lines;  // written in Windows-1252 with CR LF
    int squares = 0;    // where the square changes from one QSO to the next, plus the first
    int qsos = 0;
};

// The square of a locator: its first four characters for big squares, otherwise all of it.
QString squareOf(const QString& qra, bool bigSquares);

// The list file's lines for the QSOs in the list's order (mode, date, locator), under the title
// line with the current contest's call and locator. A heading for the mode, the date and the
// square where each changes; the first QSO's line is the short one (call and locator) also for
// whole locators, the others carry their date and time then. Without QSOs the list says so and
// both totals are 0.
SquareList squareListLines(const QString& call, const QString& wwl, const SquareListChoice& choice,
                           const std::vector<SquareListQso>& qsos);

// The name that the save dialog proposes: the operator's call, "_workitut_ruudut_", the band.
QString proposedSquareListName(const QString& oprc, const QString& band);

// The selection of the list on the QSO table: every contest's QSOs on the band in the date
// range (filter pvm), in the order of mode, date and locator (index workitut). Sets the filter
// values it compares with. Throws tbl::ConversionError with the filters' message when the band
// is not a whole number; nothing is set then.
QsoSelection::Choice squareListView(TKisadata& data, const SquareListChoice& choice);

// That selection for the length of a command, with the QSO table's display resting. The end puts
// back the filter values it found before the view it found, so that a list made inside another
// (the save of the printed list's preview) leaves that one's rows as they were.
class SquareListSelection {
  public:
    SquareListSelection(TKisadata& data, const SquareListChoice& choice);
    ~SquareListSelection();
    SquareListSelection(const SquareListSelection&) = delete;
    SquareListSelection& operator=(const SquareListSelection&) = delete;

  private:
    void restoreFilterValues();

    TKisadata& data_;
    const QDate alaku_, loppu_;
    const int valintaBand_;
    std::optional<QsoSelection> selection_;
};

// The QSOs that the QSO table shows, in its order.
std::vector<SquareListQso> squareListQsos(const TKisadata& data);

// The save command after its dialog: a protected file of the working directory and a band that
// is not a whole number are refused before anything is written, the list is read through its
// selection and written through QSaveFile, so that a save that fails leaves an earlier file at
// path as it was. Throws tbl::EngineError (a tbl::ConversionError for the band) with a Finnish
// message naming the file or the band.
SquareList saveSquareList(TKisadata& data, const SquareListChoice& choice, const QString& path);

}  // namespace io
