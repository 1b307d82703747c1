#pragma once

#include <QString>

// The commands --push-server URL --contest N and --pull-server URL --contest N: contest N of the
// working directory's tables copied to the server's shared log, or back, in one transaction.
// Returns the line that tells what was done; a failure throws tbl::EngineError.
QString copyContest(bool toServer, const QString& url, int contest, const QString& directory);
