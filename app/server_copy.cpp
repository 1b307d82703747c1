/*
 * Copies one contest between the working directory's tables and a server, over a connection opened
 * for this one call, and words the result with the number of QSOs copied.
 */
#include "app/server_copy.h"

#include "db/kisadata.h"
#include "db/server/contest_copy.h"
#include "platform/server/pg.h"
#include "platform/server/server_address.h"

QString copyContest(bool toServer, const QString& url, int contest, const QString& directory) {
    // Parsed first, so a bad URL fails before the tables or the connection are opened.
    const pg::ServerAddress address = pg::ServerAddress::fromUrl(url);
    TKisadata data(directory);
    const auto c = pg::Connection::open(address.keywords(), address.values());
    if (toServer) {
        const int rows = shared::pushContest(data, *c, contest);
        return QStringLiteral("Kilpailu %1 kopioitu palvelimelle %2: %3 QSOta")
            .arg(contest)
            .arg(address.text())
            .arg(rows);
    }
    const int rows = shared::pullContest(data, *c, contest);
    return QStringLiteral("Kilpailu %1 kopioitu palvelimelta %2: %3 QSOta")
        .arg(contest)
        .arg(address.text())
        .arg(rows);
}
