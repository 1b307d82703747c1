-- kisa.db: the contests, one record per contest log. Key: Kisanumero.
CREATE TABLE kisa (
    Kisanumero FLOAT,
    Pvm DATE,
    Kisanimi VARCHAR(50),
    Tyyppi VARCHAR(20),
    Mode VARCHAR(5),
    Section VARCHAR(10),
    Kuntia FLOAT,
    Ruutuja FLOAT,
    Points FLOAT,
    Kuntapoints FLOAT,
    Ruutupoints FLOAT,
    Totalpoints FLOAT,
    Bestqrb FLOAT,
    Betqrbst VARCHAR(10),
    Call VARCHAR(20),
    Wwl VARCHAR(20),
    Kokoonpano VARCHAR(30)
);

-- The primary key, under the name the program orders by.
CREATE UNIQUE INDEX Table1Index1 ON kisa (Kisanumero);

CREATE INDEX paivays ON kisa (Pvm COLLATE NOCASE);
CREATE INDEX kisatyyppi ON kisa (Tyyppi);

-- The orders of the contest list.
CREATE INDEX call ON kisa (Call);
CREATE INDEX pvm ON kisa (Pvm);
CREATE INDEX kisanimi ON kisa (Kisanimi);
CREATE INDEX tyyppi ON kisa (Tyyppi);
CREATE INDEX totalpoints ON kisa (Totalpoints);

PRAGMA user_version = 1;
