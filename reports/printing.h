#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/report/pages.h"

class QWidget;

// The printer that the reports print on, and the window system's printers behind it. The whole
// printer system is replaceable, so that a test sets up the printers it wants and sees what
// would be printed.
namespace printing {

// A printer and the settings of the print setup dialog that printing applies.
struct PrinterChoice {
    QString name;  // empty: no printer
    int copies = 1;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::ColorMode color = QPrinter::Color;
    bool operator==(const PrinterChoice&) const = default;
};

struct PrinterSystem {
    std::function<QStringList()> installed;  // names of the installed printers
    std::function<QString()> defaultName;    // the system's default printer, or empty
    // The print setup dialog, opened on `current`: the choice when confirmed.
    std::function<std::optional<PrinterChoice>(QWidget* parent, const PrinterChoice& current)>
        setup;
    // Sends the pages to the printer; false when it does not take the job.
    std::function<bool(const rpt::Pages& pages, const PrinterChoice& printer)> print;
};

// Puts this system in place of the one in use (an empty member: the window system's own) and
// returns the one that was in use.
PrinterSystem setPrinterSystem(PrinterSystem system);

// The system's default printer with the dialog's default settings.
PrinterChoice defaultPrinter();

// The print setup dialog on `current`; the choice when confirmed, nullopt when cancelled.
std::optional<PrinterChoice> askPrinterSetup(QWidget* parent, const PrinterChoice& current);

// Prints the pages. Throws tbl::EngineError with a Finnish message when no printer is installed,
// when the chosen one is not, or naming the printer when it does not take the job.
void print(const rpt::Pages& pages, const PrinterChoice& printer);

}  // namespace printing
