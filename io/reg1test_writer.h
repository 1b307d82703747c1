#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "io/log_values.h"

// The contest log as a REG1TEST version 1 file (EDI): the header, one line per QSO row and the
// closing line that names the writing program.
namespace io {

// The version text of the splash window, repeated in the closing line of an EDI file.
inline constexpr char kVersionText[] = "v 14.02.2001";

QStringList reg1testLines(const SavedLog& log);

// Operator, contest type, Finnish month name and year: "OH9QZX_VHF-testi_kesäkuu_2001", no
// extension. An empty date leaves the month and the year empty.
QString proposedFileName(const QString& oprc, const QString& type, const QDate& date);
// "tammikuu" ... "joulukuu" for 1 ... 12; empty for any other number.
QString finnishMonthName(int month);

}  // namespace io
