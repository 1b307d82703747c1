#pragma once

#include <QString>
#include <optional>

#include "platform/server/server_address.h"

class TKilpalomake;
namespace shared {
class SharedLog;
}

// The URL of "--server URL", taken out of the arguments.
std::optional<QString> takeServerOption(int& argc, char** argv);

// The server of a shared log that the program is started on: the one of --server, or else the
// group [palvelin] of tuiskuri.ini in the working directory. None for a log of this position's
// own. A URL that does not do throws pg::ServerError.
std::optional<pg::ServerAddress> chosenServer(const std::optional<QString>& url,
                                              const QString& directory);

// "Ei yhteyttä palvelimeen" in red at the main window's menu bar while the server is away.
void showServerState(TKilpalomake& window, shared::SharedLog& log);
