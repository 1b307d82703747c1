#pragma once

#include <QString>
#include <optional>

class TKisadata;

// The files of the working directory that no save or export may write over: the six table
// files and the backup file of QSO rows. Every command that writes a file the operator names
// asks here first.
namespace io {

// The name of the working directory's protected file that `target` is, or nullopt. Compared by
// the file itself: through symbolic links, and by device and inode, so that another name of the
// same file (a hard link, a relative path) is found too. A target that does not exist yet is
// compared by its resolved folder and its name.
std::optional<QString> protectedFileAt(const TKisadata& data, const QString& target);

// Throws tbl::EngineError ("kisarivi.db on Tuiskurin taulutiedosto; valitse toinen nimi") when
// `target` is one of the protected files; nothing has been written then.
void refuseProtectedTarget(const TKisadata& data, const QString& target);

}  // namespace io
