#pragma once

#include <QString>

namespace tbl {

// A failure of SQLite in the operator's words, chosen by its extended result code and, for a
// failed call of the system, the system's error number: "levy on täynnä; …",
// "tiedosto on vain luettavissa", "arvo puuttuu kentästä Kutsu". The field of a constraint is
// the one that SQLite names after its text ("NOT NULL constraint failed: kisarivi.Kutsu").
QString storageCause(int extendedCode, int systemErrno, const QString& engineText);

// The cause of a full disk, as storageCause() gives it.
QString diskFullCause();

// The cause with SQLite's own text after it, for support:
// "levy on täynnä; … (database or disk is full)".
QString storageReason(const QString& cause, const QString& engineText);

// The one form of the table engine's errors: "kisarivi.db: levy on täynnä; … (database or disk
// is full)". `file` names the table file (or files) the failure concerns; without an engine
// text the form ends with the cause.
QString storageMessage(const QString& file, const QString& cause, const QString& engineText);

}  // namespace tbl
