#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pg {

// Where the shared log is: a PostgreSQL server and database. The password never passes through
// the program: the client library reads it from the user's ~/.pgpass.
struct ServerAddress {
    QString host, port, database, user;

    // "postgresql://user@host:port/database"; a password in it is refused (ServerError).
    static ServerAddress fromUrl(const QString& url);
    // The group [palvelin] (host, port, database, user) of tuiskuri.ini in the directory; none
    // when the group names no host.
    static std::optional<ServerAddress> fromSettings(const QString& directory);

    // The connection's keywords and values for the client library, with short time limits so
    // that a server that went away is noticed in a few seconds.
    QStringList keywords() const;
    QStringList values() const;
    // A folder name of its own for each server and database ("palvelin-host-5432-loki").
    QString cacheFolder() const;
    QString text() const;
};

}  // namespace pg
