/*
 * Shows a rendered report in a preview window, from which it can be printed, saved through a
 * callback or written as a PDF. showReport() narrows the QSO data with a QsoSelection, renders the
 * report and passes the pages to the pane. The selection stays in force while the report is shown,
 * because printing and the PDF render the report again from the same data. SpeedButton2Click()
 * ends all this, and both closing the window and a failed rendering go through it.
 */
#include "reports/esikatselu.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "db/kisadata.h"
#include "io/reg1test_writer.h"
#include "platform/controls/show_error.h"
#include "platform/controls/svg_picture.h"
#include "platform/report/render.h"
#include "reports/pdf_file.h"
#include "reports/preview_pane.h"

TEsikatselu* Esikatselu = nullptr;

// The pictures are compiled into a static library: naming their initialiser keeps the linker
// from leaving them out. (The initialiser is named outside every namespace.)
static QIcon picture(const char* name) {
    // The static's initialiser runs at the first picture only, so the resource is registered once,
    // before any icon is read from it.
    static const bool registered = [] {
        Q_INIT_RESOURCE(report_pictures);
        return true;
    }();
    Q_UNUSED(registered);
    return ctl::svgIcon(QStringLiteral(":/reports/") + QLatin1String(name), {16, 32});
}

namespace {

constexpr int kZoomStep = 10;

}  // namespace

// Dereferences the global data module, which must therefore be made before this window.
TEsikatselu::TEsikatselu() : TEsikatselu(*Kisadata) {}

TEsikatselu::TEsikatselu(TKisadata& data) : data_(data) {
    setObjectName(QStringLiteral("Esikatselu"));
    setWindowTitle(QStringLiteral("Esikatselu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    createToolBar();
    column->addWidget(ToolBar1);
    esikkuna = new PreviewPane(this);
    esikkuna->setMinimumSize(632, 424);
    column->addWidget(esikkuna, 1);
    resize(640, 480);
}

// A report still shown when the program ends puts the normal view back before the data module
// goes.
TEsikatselu::~TEsikatselu() = default;

void TEsikatselu::createToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // Makes one button and appends it to the bar, so the order of the calls below is the order on
    // screen. An empty caption gives a button with its icon alone.
    const auto button = [this](const char* name, const char* icon, const QString& caption,
                               const QString& hint, void (TEsikatselu::*click)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(picture(icon));
        b->setText(caption);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedHeight(25);
        b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                : Qt::ToolButtonTextBesideIcon);
        // The member pointer is copied into the lambda, since `click` ends with this call while
        // the connection lives on.
        connect(b, &QToolButton::clicked, this, [this, click] { (this->*click)(); });
        ToolBar1->addWidget(b);
        return b;
    };
    using T = TEsikatselu;
    SpeedButton5 = button("SpeedButton5", "fit_page.svg", {}, QStringLiteral("Koko sivu"),
                          &T::SpeedButton5Click);
    SpeedButton3 = button("SpeedButton3", "zoom_in.svg", {}, QStringLiteral("Suurenna"),
                          &T::SpeedButton3Click);
    SpeedButton4 = button("SpeedButton4", "zoom_out.svg", {}, QStringLiteral("Pienennä"),
                          &T::SpeedButton4Click);
    SpeedButton6 = button("SpeedButton6", "first_page.svg", {}, QStringLiteral("Ensimmäinen sivu"),
                          &T::SpeedButton6Click);
    SpeedButton7 = button("SpeedButton7", "previous_page.svg", {}, QStringLiteral("Edellinen sivu"),
                          &T::SpeedButton7Click);
    SpeedButton8 = button("SpeedButton8", "next_page.svg", {}, QStringLiteral("Seuraava sivu"),
                          &T::SpeedButton8Click);
    SpeedButton9 = button("SpeedButton9", "last_page.svg", {}, QStringLiteral("Viimeinen sivu"),
                          &T::SpeedButton9Click);
    SpeedButton1 = button("SpeedButton1", "printer_setup.svg", QStringLiteral("Asetukset"),
                          QStringLiteral("Tulostimen asetukset"), &T::SpeedButton1Click);
    tulostus = button("tulostus", "print.svg", QStringLiteral("Tulosta"),
                      QStringLiteral("Tulostaa raportin"), &T::tulostusClick);
    tallennus = button("tallennus", "save.svg", QStringLiteral("Tallenna"),
                       QStringLiteral("Tallentaa raportin tiedot tiedostoon"), &T::tallennusClick);
    pdf = button("pdf", "pdf.svg", QStringLiteral("PDF"),
                 QStringLiteral("Tallentaa raportin PDF-tiedostoksi"), &T::pdfClick);
    SpeedButton2 = button("SpeedButton2", "close.svg", QStringLiteral("Sulje"),
                          QStringLiteral("Sulkee esikatselun"), &T::SpeedButton2Click);
    // Stays disabled until showReport() is given a save function.
    tallennus->setEnabled(false);
}

void TEsikatselu::showReport(rpt::Report& report, const QsoSelection::Choice& selection,
                             std::function<void()> save) {
    // Selections end in the reverse order of their start: the previous report's goes first.
    selection_.reset();
    // Cleared until the new selection stands: if making it throws, no earlier report is left to be
    // printed without its selection.
    report_ = nullptr;
    // Assignment alone would build the new selection before destroying the old one; the reset
    // above puts the old one's end first.
    selection_ = std::make_unique<QsoSelection>(data_, selection);
    report_ = &report;
    save_ = std::move(save);
    tallennus->setEnabled(bool(save_));
    // A report that cannot be rendered is not shown, and its selection ends at once.
    rpt::Pages pages;
    try {
        // Rendered before the window is shown, and with the new selection already in force.
        pages = rpt::render(report);
    } catch (...) {
        // Hides a window still open from an earlier report and drops the report, the save function
        // and the selection; the caller then gets the original exception.
        SpeedButton2Click();
        throw;
    }
    show();
    raise();
    esikkuna->setPages(std::move(pages));
}

void TEsikatselu::SpeedButton5Click() {
    esikkuna->fitPage();
}

void TEsikatselu::SpeedButton3Click() {
    // Relative to the pane's present zoom, so after a fitted page the steps go on from the value
    // that the pane reports.
    esikkuna->setZoom(esikkuna->zoom() + kZoomStep);
}

void TEsikatselu::SpeedButton4Click() {
    esikkuna->setZoom(esikkuna->zoom() - kZoomStep);
}

void TEsikatselu::SpeedButton6Click() {
    // Pages count from 1, which makes pageCount() the number of the last page.
    esikkuna->showPage(1);
}

void TEsikatselu::SpeedButton7Click() {
    esikkuna->showPage(esikkuna->pageNumber() - 1);
}

void TEsikatselu::SpeedButton8Click() {
    esikkuna->showPage(esikkuna->pageNumber() + 1);
}

void TEsikatselu::SpeedButton9Click() {
    esikkuna->showPage(esikkuna->pageCount());
}

const printing::PrinterChoice& TEsikatselu::printer() const {
    // The system's default is looked up at the first need and then kept, until the setup dialog
    // replaces it.
    if (!printer_) printer_ = printing::defaultPrinter();
    return *printer_;
}

void TEsikatselu::SpeedButton1Click() {
    const std::optional<printing::PrinterChoice> chosen =
        printing::askPrinterSetup(this, printer());
    // When the dialog closes the system's default printer is selected again; a confirmed
    // dialog's choice is applied after that.
    printer_ = printing::defaultPrinter();
    // A cancelled dialog leaves the default in place, so a printer chosen in an earlier dialog is
    // given up.
    if (chosen) printer_ = *chosen;
}

void TEsikatselu::tulostusClick() {
    if (!report_) return;
    // Renders again instead of reusing the pane's pages, so the print holds the data as it is now.
    // The work runs inside ctl::guarded, with this window as its parent.
    ctl::guarded(this, [this] { printing::print(rpt::render(*report_), printer()); });
}

void TEsikatselu::tallennusClick() {
    if (save_) save_();
}

void TEsikatselu::pdfClick() {
    // The PDF needs both a report and askPdfPath_, the function that asks for the file; without
    // either the click does nothing.
    if (!report_ || !askPdfPath_) return;
    ctl::guarded(this, [this] {
        const std::optional<QString> path =
            askPdfPath_(this, data_.Table3Raosr1->asString(), proposedPdfName());
        // No path and an empty path both end the click before anything is rendered or written.
        if (!path || path->isEmpty()) return;
        reports::savePdf(data_, rpt::render(*report_), *path);
    });
}

QString TEsikatselu::proposedPdfName() const {
    const tbl::Field* oprc = data_.Table3.findField(QStringLiteral("Oprc"));
    // Where Table3 has no field "Oprc", the name is proposed with an empty text in its place.
    return io::proposedFileName(oprc ? oprc->asString() : QString(), data_.Table1Tyyppi->asString(),
                                data_.Table1Pvm->asDate()) +
           QStringLiteral(".pdf");
}

void TEsikatselu::SpeedButton2Click() {
    hide();
    // Forgotten before the selection ends, so that no later click renders the report over the
    // unselected data.
    report_ = nullptr;
    save_ = nullptr;
    selection_.reset();
}

void TEsikatselu::closeEvent(QCloseEvent* event) {
    // Closing the window by its frame must end the selection just as the button does.
    SpeedButton2Click();
    event->accept();
}
