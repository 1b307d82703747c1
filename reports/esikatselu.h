#pragma once

#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "db/qso_selection.h"
#include "reports/printing.h"

class PreviewPane;
class TKisadata;
namespace rpt {
class Report;
}

// The preview window that shows and prints every report. Not modal: the main window stays usable
// and sees the QSO table in the report's selection until the report is closed.
//
// The report shown binds three actions: the report that "Tulosta" prints (rendered again from
// the QSO table as it then stands), what "Tallenna" runs (none: the button is disabled) and the
// close, which is always the same: "Sulje", and the window's own close control, hide the window
// and end the report's selection, putting back the normal view of the QSO table.
class TEsikatselu : public QWidget {
  public:
    // On the data module of the running program.
    TEsikatselu();
    explicit TEsikatselu(TKisadata& data);
    ~TEsikatselu() override;

    // Starts a report: the previous one's selection ends, this one's is put on the QSO table and
    // held until the report is closed; the actions are bound, the report rendered and the window
    // shown with the pages in the pane, which shows page 1. A report whose rendering throws is
    // closed at once, its selection ended, and the error thrown on.
    void showReport(rpt::Report& report, const QsoSelection::Choice& selection,
                    std::function<void()> save);

    // Where "PDF" saves: the save dialog of the program, given the folder and the proposed
    // name; nullopt when cancelled. Set by start-up.
    using PdfPathQuestion = std::function<std::optional<QString>(
        QWidget* parent, const QString& directory, const QString& fileName)>;
    void setPdfPathQuestion(PdfPathQuestion ask) { askPdfPath_ = std::move(ask); }

    // The printer that "Tulosta" prints on; the system's default until the setup chooses
    // another.
    const printing::PrinterChoice& printer() const;

    void SpeedButton5Click();  // fit the page into the pane
    void SpeedButton3Click();  // zoom in by 10
    void SpeedButton4Click();  // zoom out by 10
    void SpeedButton6Click();  // page 1
    void SpeedButton7Click();  // previous page
    void SpeedButton8Click();  // next page
    void SpeedButton9Click();  // last page
    void SpeedButton1Click();  // printer setup
    void tulostusClick();      // print the report shown
    void tallennusClick();     // the report's save command
    void pdfClick();           // the report shown as a PDF file
    void SpeedButton2Click();  // close

    QToolBar* ToolBar1;
    QToolButton *SpeedButton5, *SpeedButton3, *SpeedButton4, *SpeedButton6, *SpeedButton7,
        *SpeedButton8, *SpeedButton9, *SpeedButton1, *tulostus, *tallennus, *pdf, *SpeedButton2;
    PreviewPane* esikkuna;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createToolBar();
    // As the save command proposes: operator, contest type, month and year, and ".pdf".
    QString proposedPdfName() const;

    TKisadata& data_;
    rpt::Report* report_ = nullptr;
    std::function<void()> save_;
    std::unique_ptr<QsoSelection> selection_;
    // Asked on first use: asking loads the printing system, which the start does not need.
    mutable std::optional<printing::PrinterChoice> printer_;
    PdfPathQuestion askPdfPath_;
};

// The one preview window of the running program (set by start-up).
extern TEsikatselu* Esikatselu;
