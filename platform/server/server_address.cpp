/*
 * Turns a URL or an ini group into the parts of a server address, and those parts into what libpq,
 * a cache folder and messages need. Keywords and values are matched by position, so both lists
 * skip the same empty parts in the same order and append their limits last.
 */
#include "platform/server/server_address.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include "platform/server/pg.h"

namespace pg {

namespace {

const QStringList& limitKeywords() {
    // Entry n belongs to entry n of limitValues(). With 5 idle seconds and 2 probes 2 seconds
    // apart, keepalives give up on a silent server after about 9 seconds.
    static const QStringList keys{"connect_timeout", "tcp_user_timeout",    "keepalives",
                                  "keepalives_idle", "keepalives_interval", "keepalives_count",
                                  "application_name"};
    return keys;
}

const QStringList& limitValues() {
    static const QStringList values{"3", "3000", "1", "5", "2", "2", "tuiskuri"};
    return values;
}

}  // namespace

ServerAddress ServerAddress::fromUrl(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    if (!parsed.isValid() || (scheme != "postgresql" && scheme != "postgres") ||
        parsed.host().isEmpty()) {
        throw ServerError(QStringLiteral("Palvelimen osoite '%1' ei kelpaa: muoto on "
                                         "postgresql://käyttäjä@kone:portti/tietokanta")
                              .arg(url));
    }
    if (!parsed.password().isEmpty()) {
        throw ServerError(
            QStringLiteral("Palvelimen osoitteessa ei anneta salasanaa: kirjoita "
                           "se tiedostoon ~/.pgpass"));
    }
    return {parsed.host(), parsed.port() > 0 ? QString::number(parsed.port()) : QString(),
            parsed.path().mid(1), parsed.userName()};
}

std::optional<ServerAddress> ServerAddress::fromSettings(const QString& directory) {
    QSettings ini(QDir(directory).filePath("tuiskuri.ini"), QSettings::IniFormat);
    ini.beginGroup("palvelin");
    ServerAddress a{ini.value("host").toString(), ini.value("port").toString(),
                    ini.value("database").toString(), ini.value("user").toString()};
    if (a.host.isEmpty()) return std::nullopt;
    return a;
}

QStringList ServerAddress::keywords() const {
    QStringList k{"host"};
    // An empty part is left out so that libpq fills in its own default.
    if (!port.isEmpty()) k << "port";
    if (!database.isEmpty()) k << "dbname";
    if (!user.isEmpty()) k << "user";
    return k + limitKeywords();
}

QStringList ServerAddress::values() const {
    QStringList v{host};
    if (!port.isEmpty()) v << port;
    if (!database.isEmpty()) v << database;
    if (!user.isEmpty()) v << user;
    return v + limitValues();
}

QString ServerAddress::cacheFolder() const {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    // The user is not part of the name, so users of one database get the same name, as do an empty
    // port and 5432. The database "oma loki" on kone gives palvelin-kone-5432-oma_loki.
    QString name = QStringLiteral("palvelin-%1-%2-%3")
                       .arg(host, port.isEmpty() ? QStringLiteral("5432") : port, database);
    return name.replace(unsafe, QStringLiteral("_"));
}

QString ServerAddress::text() const {
    return QStringLiteral("%1:%2/%3")
        .arg(host, port.isEmpty() ? QStringLiteral("5432") : port, database);
}

}  // namespace pg
