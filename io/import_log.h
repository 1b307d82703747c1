#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "io/import_values.h"

class TKisadata;

// The open command's work without its dialogs: a log file read by the reader of its kind and
// stored as a new contest with its QSO rows, through the data module's record events.
namespace io {

// The open dialog's filter entries in the dialog's order: the 1-based index of the entry chosen
// is the kind.
enum class ImportKind { Edi = 1, Raiku = 2, Tessu = 3, Lokkari = 4, Rastas = 5 };

inline constexpr const char16_t* kOpenFilters[] = {
    u"EDI-tiedostot (*.edi)", u"Raiku-tiedostot (*.asc)", u"Tessu / Tessula (*.tes)",
    u"Lokkari (*.log)",       u"Rastas (*.log)",
};

struct ImportOptions {
    // The year of every QSO of a Tessu log: the "Vuosiluku" box's answer (readTessuYear).
    int tessuYear = 2000;
    // Asked once, when an EDI file has passed its first-line check and before anything is
    // stored: the name of the equipment configuration to read from the file (the answer Yes to
    // the equipment question, and the text typed in TEdiavaus), or nullopt for No. Not set: No.
    std::function<std::optional<QString>()> equipmentName{};
};

struct ImportResult {
    int contest{};                   // the new contest's number; 0 when none was created
    int qsos{};                      // the QSO rows stored under it
    std::optional<int> announced{};  // EDI: the QSO count of the file's "[QSORecords;N]"
};

// "tiedostossa ilmoitettiin 5 QSOa, luettiin 2" when fewer rows were read than the file
// announced (a Ctrl-Z ends the file early, or lines are missing); otherwise empty.
QString shortfallNote(const ImportResult& result);

// Called after each QSO row stored, with the rows done and the rows the file gave.
using ImportProgress = std::function<void(int done, int total)>;

// The import stopped at a value that does not convert. The rows of the lines before it are
// stored in the new contest, complete and counted in its totals; the failing line gives no row.
// A stop in the header (the EDI date, the Rastas date line) creates nothing: no contest, no
// configuration, and stored() is {0, 0}. message() is the reader's, naming the line.
class ImportStopped : public tbl::ConversionError {
  public:
    ImportStopped(const QString& message, int line, ImportResult stored)
        : tbl::ConversionError(message), line_(line), stored_(stored) {}
    int line() const { return line_; }
    const ImportResult& stored() const { return stored_; }

  private:
    int line_;
    ImportResult stored_;
};

// Reads the file's bytes (Windows-1252) with the reader of the kind and stores the log. Throws
// WrongFormat (an EDI file whose first line is not "[REG1TEST;1]") before anything is stored,
// ImportStopped as above, and tbl::EngineError from the tables, after which nothing of the file
// is stored ("tuonti peruttiin, mitään ei tallennettu: …").
//
// While it runs, the call-sign change handling of the QSO table is off and the QSO display is
// suspended; every way out puts them back. The new contest is appended with the own-locator
// change handling and the calculated fields off, set from the file (only the EDI and Rastas
// formats carry contest values) and stored at once. The QSO rows follow, each with the defaults
// of a new row and then the file's values, set in the file format's order so that the record
// events run on them as for typed values. The EDI rows are stored with the after-post handling
// off, their distance, new-square and duplicate marks taken from the file; the last row is
// stored with it on. The rows of the other formats run it at every store (the backup line), and
// a Rastas import marks the squares once more over all rows at the end. The contest's totals
// are computed once, over all the rows, when the import ends. The QSO table is left on the
// first row.
//
// The fixed-column formats (Raiku, Tessu, Lokkari, Rastas) keep the blanks that fill a column
// after its value, and the Rastas sent-report column begins on the call column's last place;
// blanks are never part of a call, a report, a mode or a locator, so text values of these
// formats are stored without blanks at either end. EDI values are stored as the file has them.
ImportResult importLog(TKisadata& data, ImportKind kind, const QByteArray& file,
                       const ImportOptions& options = {}, const ImportProgress& progress = {});

// The same for a file on disk; tbl::EngineError with the system's error when it cannot be read.
ImportResult importLogFile(TKisadata& data, ImportKind kind, const QString& path,
                           const ImportOptions& options = {}, const ImportProgress& progress = {});

// Stores a log already read. With an equipment name (EDI only) the file's equipment values
// become a new configuration of that name, its station values go into the station record, and
// the new contest takes that configuration. The contest, the configuration, the station values
// and the rows are stored together or not at all: on an error of the tables the files and the
// views are as they were, and the error says that the import was cancelled.
ImportResult storeImportedLog(TKisadata& data, ImportKind kind, const ImportedLog& log,
                              const std::optional<QString>& equipmentName = std::nullopt,
                              const ImportProgress& progress = {});

}  // namespace io
