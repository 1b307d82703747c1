#pragma once

#include <QStringList>

#include "io/import_values.h"

namespace io {

// Reads a REG1TEST (EDI) contest log, given as its lines decoded from Windows-1252 (a line may
// still end with the CR of a CR LF line end; a Ctrl-Z ends the file).
//
// The first line must be exactly "[REG1TEST;1]", else WrongFormat. Every later line is tested
// for every header key (a key found anywhere in a line sets its values from the text after the
// line's first "="; a later line overwrites an earlier one), so the contest, equipment and
// station values are all filled in; the open command uses the equipment and station ones only
// with equipment reading. The QSO rows are the lines after the first one that contains
// "QSORecords", without lines that begin with "[", have 10 characters or fewer or hold nothing
// but separators and blanks; a file without such a line gives no rows. The file is one band's
// log: every row takes the band that "PBand=" names, when it is one of the program's bands.
// Fields missing at the end of a QSO line are empty, and an empty points field is an empty
// distance; a line that ends before its call, or a date, time or points value that does not
// convert throws ImportError with the rows of the lines before it. A NUL ends a field's text.
// A "TDate=" date that does not convert stops the header pass, which reads every line, and its
// error says FileSection::Header.
ImportedLog readEdi(const QStringList& lines);

}  // namespace io
