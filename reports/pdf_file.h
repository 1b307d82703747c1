#pragma once

#include <QString>

#include "platform/report/pages.h"

class TKisadata;

namespace reports {

// The rendered report as a PDF file at `path`. A table file or the backup file of the working
// directory is refused before anything is written (io/protected_files.h); the file is written
// through QSaveFile, so that a save that fails leaves an earlier file at `path` as it was.
// Throws tbl::EngineError naming the file and the cause.
void savePdf(const TKisadata& data, const rpt::Pages& pages, const QString& path);

}  // namespace reports
