#pragma once

#include <QStringList>

#include "io/log_values.h"

// The contest log as a plain text file for reading and printing: a labelled header and one
// column-aligned line per QSO row.
namespace io {

QStringList textLogLines(const SavedLog& log);

}  // namespace io
