#pragma once

#include <QString>
#include <QWidget>

#include "db/qso_selection.h"
#include "platform/report/report.h"

class TEsikatselu;
class TKisadata;

// The QSL label report: one self-adhesive label per QSO row of the QSO table as it stands, on
// sheets of A4 label stock, several labels across and down. The geometry is read from the
// settings ("QSO-tarrat") of asema.db every time the labels are rendered; a geometry that cannot
// be laid out is refused with a message naming the setting, before anything is rendered. A text
// that runs past its label's edge is cut there.
//
// The report's form (`Tarrat`) is a window that is never shown: the preview shows its pages.
class TTarrat : public QWidget {
  public:
    explicit TTarrat(TKisadata& data);

    // Its document name is "QSO-tarrat".
    rpt::Report& report() { return report_; }

    // The free text of this run, on line 4 of every label; each run sets its own.
    void setFreeText(const QString& text);

    // Shows the labels of these rows in the preview: "Tulosta" prints them, "Tallenna" is
    // disabled, "Sulje" ends the selection.
    void TarratPreview(TEsikatselu& preview, const QsoSelection::Choice& rows);

    // Before each rendering: the page set up as the label stock of the settings.
    void TarratBeforePrint(rpt::Report& report) const;

    // Text handlers of the label lines, each run as its element is about to print.
    void QRLabel1Print(QString& text) const;  // the call sign
    void QRLabel2Print(QString& text) const;  // the date and time line
    void QRLabel3Print(QString& text) const;  // the band line, or the satellite's
    void QRLabel4Print(QString& text) const;  // the closing remark of the settings

  private:
    void layLabel();

    TKisadata& data_;
    rpt::Report report_;
    rpt::Element* freeText_ = nullptr;
};

// The one label report of the running program (set by start-up).
extern TTarrat* Tarrat;
