#pragma once

#include <QString>
#include <QWidget>

#include "platform/report/report.h"

class TKisadata;

// The contest log slip: the paper form of one contest log. A cover block with the station and
// contest data, a line per QSO of the QSO table as it stands (normally the current contest in
// QSO order), the score arithmetic and the signature lines. The station record, the contest's
// own equipment configuration (made the current one of varustus.db, as the main window keeps
// it; empty when it is gone) and the current contest are read as they are when it renders.
//
// The report's form (`liuska`) is a window that is never shown: the preview shows its pages.
class Tliuska : public QWidget {
  public:
    // `programLine` is the program's name and version, as the splash window shows them.
    Tliuska(TKisadata& data, QString programLine);

    // Its document name is "Lokiliuska ", the contest's name and its date.
    rpt::Report& report() { return report_; }

    // Text handlers, each run as its element is about to print.
    void QRLabel39Print(QString& text) const;   // the squares' multiplication
    void kuntapois(QString& text) const;        // municipality texts: only when they score
    void QRDBText7Print(QString& text) const;   // locator: "*" for a new square, "DUPL"
    void tupla(QString& text) const;            // reports: "DUPL"
    void QRDBText16Print(QString& text) const;  // postcode and town
    void QRLabel44Print(QString& text) const;   // the program line

  private:
    void layPageHeader();
    void layColumnHeader();
    void layDetail();
    void laySummary();
    void layPageFooter();
    bool duplicate() const;
    QString documentName() const;
    void configurationText(QString& text) const;

    TKisadata& data_;
    QString programLine_;
    rpt::Report report_;
    bool hasConfiguration_ = false;  // the contest's configuration is in varustus.db
};

// The one log slip of the running program (set by start-up).
extern Tliuska* liuska;
