/*
 * Runs two fixed pieces of SQL on a connection: a script that makes the contest, QSO and
 * change-log tables with their indexes, and the settings under which values travel as text.
 * SharedLog runs both whenever the link comes up, the settings first. The script can meet a
 * database that already has the tables, because its CREATE statements skip what exists and the
 * counter's first row goes in only while tuiskuri.muutos is empty.
 */
#include "db/server/server_schema.h"

#include "platform/server/pg.h"

namespace shared {

namespace {

// The tables live in the schemas the table files are attached under, so that the index names
// of the two tables do not meet. Case-insensitive text indexes are on lower().
const char* const definitions = R"sql(
SELECT pg_advisory_xact_lock(7460295);
CREATE SCHEMA IF NOT EXISTS kisa;
CREATE TABLE IF NOT EXISTS kisa.kisa (
    "Kisanumero" double precision NOT NULL,
    "Pvm" date,
    "Kisanimi" varchar(50),
    "Tyyppi" varchar(20),
    "Mode" varchar(5),
    "Section" varchar(10),
    "Kuntia" double precision,
    "Ruutuja" double precision,
    "Points" double precision,
    "Kuntapoints" double precision,
    "Ruutupoints" double precision,
    "Totalpoints" double precision,
    "Bestqrb" double precision,
    "Betqrbst" varchar(10),
    "Call" varchar(20),
    "Wwl" varchar(20),
    "Kokoonpano" varchar(30)
);
CREATE UNIQUE INDEX IF NOT EXISTS "Table1Index1" ON kisa.kisa ("Kisanumero");
CREATE INDEX IF NOT EXISTS paivays ON kisa.kisa ("Pvm");
CREATE INDEX IF NOT EXISTS kisatyyppi ON kisa.kisa ("Tyyppi");
CREATE INDEX IF NOT EXISTS call ON kisa.kisa ("Call");
CREATE INDEX IF NOT EXISTS pvm ON kisa.kisa ("Pvm");
CREATE INDEX IF NOT EXISTS kisanimi ON kisa.kisa ("Kisanimi");
CREATE INDEX IF NOT EXISTS tyyppi ON kisa.kisa ("Tyyppi");
CREATE INDEX IF NOT EXISTS totalpoints ON kisa.kisa ("Totalpoints");

CREATE SCHEMA IF NOT EXISTS kisarivi;
CREATE TABLE IF NOT EXISTS kisarivi.kisarivi (
    "Kisanumero" double precision NOT NULL,
    "Kusonumero" double precision NOT NULL,
    "Utc" time(3),
    "Utcloppu" time(3),
    "Qra" varchar(6),
    "Kutsu" varchar(10),
    "Pvm" date,
    "Mode" varchar(5),
    "Rsta" varchar(4),
    "Rsts" varchar(4),
    "Qrb" double precision,
    "Pist" double precision,
    "Band" double precision,
    "Ohc" double precision,
    "Qth" varchar(20),
    "Huom" varchar(50),
    "Qsl" varchar(10),
    "Uusi" varchar(1),
    "Tupla" varchar(1),
    "Qte" double precision,
    "Muoto" varchar(6)
);
CREATE UNIQUE INDEX IF NOT EXISTS "Table2Index1" ON kisarivi.kisarivi ("Kisanumero", "Kusonumero");
CREATE INDEX IF NOT EXISTS kunnat ON kisarivi.kisarivi ("Band", "Pvm", "Ohc");
CREATE INDEX IF NOT EXISTS workitut ON kisarivi.kisarivi (lower("Muoto"), "Pvm", lower("Qra"));
CREATE INDEX IF NOT EXISTS quuasal ON kisarivi.kisarivi (lower("Qsl"));
CREATE INDEX IF NOT EXISTS kunta ON kisarivi.kisarivi ("Ohc");
CREATE INDEX IF NOT EXISTS pisteet ON kisarivi.kisarivi ("Pist");
CREATE INDEX IF NOT EXISTS saaturst ON kisarivi.kisarivi (lower("Rsts"));
CREATE INDEX IF NOT EXISTS annetturst ON kisarivi.kisarivi (lower("Rsta"));
CREATE INDEX IF NOT EXISTS paivays ON kisarivi.kisarivi ("Pvm");
CREATE INDEX IF NOT EXISTS call ON kisarivi.kisarivi (lower("Kutsu"));
CREATE INDEX IF NOT EXISTS kello ON kisarivi.kisarivi ("Utc");
CREATE INDEX IF NOT EXISTS matka ON kisarivi.kisarivi ("Qrb");
CREATE INDEX IF NOT EXISTS loka ON kisarivi.kisarivi (lower("Qra"));

CREATE SCHEMA IF NOT EXISTS tuiskuri;
CREATE TABLE IF NOT EXISTS tuiskuri.muutos (viimeinen bigint NOT NULL);
INSERT INTO tuiskuri.muutos SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM tuiskuri.muutos);
CREATE TABLE IF NOT EXISTS tuiskuri.muutokset (
    id bigint NOT NULL,
    kisanumero double precision NOT NULL,
    kusonumero double precision
);
CREATE INDEX IF NOT EXISTS muutokset_id ON tuiskuri.muutokset (id);
)sql";

}  // namespace

// The script opens with an advisory lock that PostgreSQL holds until the transaction ends, so a
// second position waits there and then finds the tables made. IF NOT EXISTS looks at the name
// alone: a column added to the script does not reach a table that a server already has.
void createServerTables(pg::Connection& c) {
    pg::ServerTransaction t(c);
    c.run(definitions);
    // The commit both publishes the tables and lets go of the lock. Released earlier, it would let
    // another position look for tables that it cannot see yet.
    t.commit();
}

void setUpSession(pg::Connection& c) {
    // These last as long as the session, so a new connection needs them again. The ISO dates are
    // what fromServer() parses, and UTF-8 matches its fromUtf8(). The warning level hushes the
    // notices that IF NOT EXISTS gives for things already there.
    c.run(
        "SET datestyle = 'ISO, YMD'; SET extra_float_digits = 1; SET client_encoding = 'UTF8'; "
        "SET client_min_messages = warning");
}

}  // namespace shared
