#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "db/awards.h"
#include "platform/report/report.h"

class TKisadata;

// The OHA award application: the printed application form filled in with the station's name,
// call and address, and one line per group of the QSO table as it stands (a square, or a call
// sign, with the group's first row), numbered from 1. For "OHA VHF" each line earns distance
// points and the footer adds them up; a square award with too few lines so far says so in the
// footer. The line counter and the points total start again at every rendering.
//
// The report's form (`awardianomus`) is a window that is never shown: the preview shows its
// pages. It is made before the data module; attachData() lays the report out on its tables.
class Tawardianomus : public QWidget {
  public:
    Tawardianomus();

    void attachData(TKisadata& data);
    bool attached() const { return data_ != nullptr; }

    // Its document name is "Awardianomus " and the award's name.
    rpt::Report& report() { return report_; }

    // The award that the next renderings print: its name on the form, its grouping, its points
    // and its warning.
    void setAward(awards::Award award);
    awards::Award award() const { return award_; }
    // The lines and the points of the last rendering (or of this one so far).
    int lines() const { return lines_; }
    int points() const { return points_; }

    // Before each rendering: the counter and the total from 0.
    void awardianomusBeforePrint();

    // Text handlers, each run as its element is about to print.
    void QRLabel25Print(QString& text);        // the line number; counts the line
    void QRLabel27Print(QString& text);        // the line's points; adds them to the total
    void QRLabel28Print(QString& text) const;  // the footer's points total
    void QRLabel26Print(QString& text) const;  // the footer's warning
    void addressPrint(QString& text) const;    // street address, postcode and town

  private:
    void layTitle();
    void layColumnHeader();
    void layLine();
    void layPageFooter();

    TKisadata* data_ = nullptr;
    rpt::Report report_;
    QImage picture_;
    awards::Award award_ = awards::Award::Vhf144;
    int lines_ = 0;
    int points_ = 0;
};

// The one award application of the running program (set by start-up).
extern Tawardianomus* awardianomus;
