#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "io/log_values.h"

class TKisadata;

// The save command's work without its dialog: the current contest's log read from the data
// module and written to a file in one of the three formats.
namespace io {

enum class SaveFormat { Reg1test, Text, Adif };

// The save dialog's filter entries, in the dialog's order; the 1-based index of the entry chosen
// is the filterIndex of saveFormatOf and saveLog.
inline constexpr const char16_t* kSaveFilters[] = {
    u"REG1TEST (*.edi)",
    u"ASCII-tekstitiedosto (*.txt)",
    u"Kaikki tiedostot (*.*)",
    u"ADIF (Amateur Data Interchance Format) (*.adi)",
};

// Called after each QSO row read, with the rows done and the contest's row count.
using SaveProgress = std::function<void(int done, int total)>;

// The format that the chosen filter entry writes: 1 REG1TEST, 2 text, 4 ADIF. Entry 3 ("Kaikki
// tiedostot (*.*)") writes the format that the file name's extension names (".edi", ".txt",
// ".adi", in any case); any other extension, or none, throws tbl::EngineError with a Finnish
// message, as does an index outside 1 to 4.
SaveFormat saveFormatOf(int filterIndex, const QString& path);

// The current contest record, the station record, the contest's equipment configuration (made
// the current one of varustus.db; empty values when it is gone) and the contest's QSO rows in the
// order in which the QSO table presents them (duplicates included). Pending edits of the contest
// and QSO tables are stored first; the QSO display is suspended while the rows are read, and the
// QSO table is left on the last row. Throws tbl::EngineError when there is no contest.
SavedLog savedLogOf(TKisadata& data, const SaveProgress& progress = {});

// The whole file in the format, Windows-1252 with CR LF line ends.
QByteArray logFileBytes(const SavedLog& log, SaveFormat format);

// The save command after its dialog: a table file or the backup file of the working directory
// is refused (io/protected_files.h), the format is chosen (a refused name creates nothing), then
// the log is read and written through QSaveFile, so that a save that fails leaves an earlier
// file at path as it was. Throws tbl::EngineError with the system's error text when the file
// cannot be created or written.
void saveLog(TKisadata& data, const QString& path, int filterIndex,
             const SaveProgress& progress = {});

}  // namespace io
