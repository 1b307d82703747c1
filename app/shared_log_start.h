#pragma once

#include <QString>
#include <optional>

#include "platform/server/server_address.h"

class TKilpalomake;
namespace shared {
class SharedLog;
}

// The server of a shared log that the program is started on: "--server URL", taken out of the
// arguments, or else the group [palvelin] of tuiskuri.ini in the working directory. None for a
// log of this position's own. A URL that does not do throws pg::ServerError.
std::optional<pg::ServerAddress> chosenServer(int& argc, char** argv, const QString& directory);

// "Ei yhteyttä palvelimeen" in red at the main window's menu bar while the server is away.
void showServerState(TKilpalomake& window, shared::SharedLog& log);
