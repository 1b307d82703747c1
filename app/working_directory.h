#pragma once

#include <QString>
#include <functional>
#include <optional>

// The working directory of the window and of the commands, and its making on first use from the
// delivered tables. A program started from a desktop menu starts in the home directory, without
// tables: it then works in ~/Tuiskuri (or TUISKURI_DIR), made the first time.
namespace workdir {

// What decides the working directory.
struct Sources {
    std::optional<QString> dirOption;  // --dir DIR
    QString current;                   // the current directory
    QString environment;               // TUISKURI_DIR; empty when not set
    QString home;                      // the home directory
};

// --dir when given; otherwise the current directory when any of the six table files is in it;
// otherwise TUISKURI_DIR when set; otherwise Tuiskuri in the home directory.
QString choose(const Sources& sources);

// This process's sources, with the --dir given.
Sources sourcesOf(const std::optional<QString>& dirOption);

// The folder of the delivered tables: share/tuiskuri/tables beside the folder of the installed
// program (bin), or tables in the build tree beside the program's folder (app). When neither
// holds the six files, the installed one, which the message of makeOnFirstUse then names.
QString deliveredTables(const QString& programFolder);

// Makes `directory` from the delivered tables in the folder `delivered` when none of the six
// table files is in it: the
// folder is created and the six files copied, none overwritten. A directory with some of the
// files is left as it is, so that opening it names the missing ones. Returns whether it was made.
// Throws tbl::EngineError naming the directory and the cause when it cannot be made; the files
// copied by then are taken away again.
bool makeOnFirstUse(const QString& directory, const QString& delivered);

// Takes "--dir DIR" (or "--dir=DIR") out of the window's arguments and returns DIR. A "--dir"
// without its value is left for the usage message.
std::optional<QString> takeDirOption(int& argc, char** argv);

// The working directory chosen from `sources` as an absolute path (a relative --dir is taken from
// the current directory), made on first use from `delivered`. Throws tbl::EngineError as
// makeOnFirstUse.
QString prepared(const Sources& sources, const QString& delivered);

// The working directory chosen for this process, made on first use from the delivered tables
// beside the running program. When it cannot be made the message is told and the result is
// empty.
std::optional<QString> prepare(const std::optional<QString>& dirOption,
                               const std::function<void(const QString& message)>& tell);

}  // namespace workdir
