#pragma once

#include <QString>
#include <QWidget>

#include "io/square_list.h"
#include "platform/report/report.h"

class TKisadata;

// The printed worked squares list: for one band and a date range, every QSO of every contest
// grouped by propagation mode, date and square, as the QSO table presents them (the date-range
// window puts the list's selection on it). The page header names the current contest's call and
// locator even though the list spans all contests.
//
// The report's form (`workitut2`) is a window that is never shown: the preview shows its pages.
class Tworkitut2 : public QWidget {
  public:
    // On the data module of the running program.
    Tworkitut2();
    explicit Tworkitut2(TKisadata& data);

    rpt::Report& report() { return report_; }

    // The band and date range of the title lines, and whether the squares are the four-character
    // ones: kept for every rendering until the next choice.
    void setChoice(const io::SquareListChoice& choice);

    // Text handlers, each run as its element is about to print.
    void QRDBText1Print(QString& text) const;  // mode: "Tropo" when empty
    void QRDBText2Print(QString& text) const;  // square: four characters when grouped by them
    void QRDBText8Print(QString& text) const;  // the contest's call and locator

  private:
    void layPageHeader();
    void layGroups();
    void layDetail();

    TKisadata& data_;
    rpt::Report report_;
    rpt::Element* title_ = nullptr;
    rpt::Element* dateRange_ = nullptr;
    bool bigSquares_ = true;
};

// The one worked squares list of the running program (set by start-up).
extern Tworkitut2* workitut2;
