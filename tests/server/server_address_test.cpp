#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/server/pg.h"
#include "platform/server/server_address.h"

namespace {

TEST(ServerAddress, UrlGivesHostPortDatabaseAndUser) {
    const auto a = pg::ServerAddress::fromUrl("postgresql://kerho@loki.lan:5433/testi");
    EXPECT_EQ(a.host, "loki.lan");
    EXPECT_EQ(a.port, "5433");
    EXPECT_EQ(a.database, "testi");
    EXPECT_EQ(a.user, "kerho");
    EXPECT_EQ(a.keywords().mid(0, 4), (QStringList{"host", "port", "dbname", "user"}));
    EXPECT_EQ(a.values().mid(0, 4), (QStringList{"loki.lan", "5433", "testi", "kerho"}));
}

TEST(ServerAddress, PasswordInUrlAndOtherSchemesAreRefused) {
    for (const char* url :
         {"postgresql://kerho:salainen@loki.lan/testi", "http://loki.lan/testi", "loki.lan"}) {
        EXPECT_THROW(pg::ServerAddress::fromUrl(url), pg::ServerError) << url;
    }
}

TEST(ServerAddress, SettingsGroupOfTheWorkingDirectory) {
    QTemporaryDir dir;
    EXPECT_FALSE(pg::ServerAddress::fromSettings(dir.path()));
    {
        QSettings ini(dir.filePath("tuiskuri.ini"), QSettings::IniFormat);
        ini.setValue("radio/malli", 1);
        ini.setValue("palvelin/host", "10.0.0.5");
        ini.setValue("palvelin/database", "loki");
    }
    const auto a = pg::ServerAddress::fromSettings(dir.path());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->host, "10.0.0.5");
    EXPECT_EQ(a->database, "loki");
    EXPECT_EQ(a->cacheFolder(), "palvelin-10.0.0.5-5432-loki");
}

}  // namespace
