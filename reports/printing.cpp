/*
 * Puts printing behind four replaceable functions held in one PrinterSystem, by default those of
 * Qt's print support. The public functions reach printers only through current(), so a replaced
 * system takes effect at the next call. A PrinterChoice carries the settings between the setup
 * dialog and the print job, each of which builds a QPrinter of its own from it.
 */
#include "reports/printing.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform/report/paint.h"
#include "platform/table/errors.h"

namespace printing {

namespace {

void apply(const PrinterChoice& choice, QPrinter& printer) {
    printer.setPrinterName(choice.name);
    printer.setCopyCount(choice.copies);
    printer.setDuplex(choice.duplex);
    printer.setColorMode(choice.color);
}

// The dialog works on a temporary printer loaded with the current settings, so cancelling leaves
// the caller's choice as it was.
std::optional<PrinterChoice> runSetupDialog(QWidget* parent, const PrinterChoice& current) {
    QPrinter printer;
    apply(current, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Tulostimen asetukset"));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return PrinterChoice{printer.printerName(), printer.copyCount(), printer.duplex(),
                         printer.colorMode()};
}

// The pages on a printer that draws on the whole sheet, so that the millimetres of the layout
// are measured from the paper's corner.
bool printOnPrinter(const rpt::Pages& pages, const PrinterChoice& choice) {
    QPrinter printer(QPrinter::HighResolution);
    apply(choice, printer);
    if (!printer.isValid()) return false;
    // Must come before painting starts, as must the paper size and the orientation; without it the
    // origin would be the corner of the printable area and the layout would shift by the printer's
    // margins.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(pages.paper, QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(pages.documentName);
    // Painting can succeed although the job fails, so the printer's state is asked as well, once
    // the painting is over.
    return rpt::paintPages(pages, printer) && printer.printerState() != QPrinter::Error;
}

PrinterSystem windowSystem() {
    return {.installed = [] { return QPrinterInfo::availablePrinterNames(); },
            .defaultName = [] { return QPrinterInfo::defaultPrinterName(); },
            .setup = runSetupDialog,
            .print = printOnPrinter};
}

PrinterSystem& current() {
    static PrinterSystem system = windowSystem();
    return system;
}

}  // namespace

PrinterSystem setPrinterSystem(PrinterSystem system) {
    // Filling the gaps first means that current() never holds an empty function, which would throw
    // when called. Passing {} brings the window system's printers back.
    const PrinterSystem own = windowSystem();
    if (!system.installed) system.installed = own.installed;
    if (!system.defaultName) system.defaultName = own.defaultName;
    if (!system.setup) system.setup = own.setup;
    if (!system.print) system.print = own.print;
    return std::exchange(current(), std::move(system));
}

PrinterChoice defaultPrinter() {
    return {.name = current().defaultName()};
}

std::optional<PrinterChoice> askPrinterSetup(QWidget* parent, const PrinterChoice& printer) {
    return current().setup(parent, printer);
}

// The checks go from the general to the particular, so that the message names the right remedy: no
// printers at all, none chosen, the chosen one not among the installed, and last a job that was
// refused.
void print(const rpt::Pages& pages, const PrinterChoice& printer) {
    const QStringList installed = current().installed();
    if (installed.isEmpty()) {
        throw tbl::EngineError(
            QStringLiteral("Tulostinta ei ole asennettu, joten raporttia ei voi tulostaa. "
                           "Tallenna raportti PDF-tiedostoksi painikkeella \"PDF\"."));
    }
    if (printer.name.isEmpty()) {
        throw tbl::EngineError(QStringLiteral(
            "Oletustulostinta ei ole valittu. Valitse tulostin painikkeella \"Asetukset\"."));
    }
    if (!installed.contains(printer.name)) {
        throw tbl::EngineError(
            QStringLiteral("Tulostinta %1 ei ole asennettu. Valitse tulostin painikkeella "
                           "\"Asetukset\".")
                .arg(printer.name));
    }
    if (!current().print(pages, printer)) {
        throw tbl::EngineError(
            QStringLiteral("Tulostin %1 ei ottanut tulostustyötä vastaan. Tarkista tulostin ja "
                           "sen asetukset.")
                .arg(printer.name));
    }
}

}  // namespace printing
