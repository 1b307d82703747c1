-- kisarivi.db: the QSO rows of all contests. Key: Kisanumero, Kusonumero.
-- Pist and Qte are kept in the file but never written by the program.
CREATE TABLE kisarivi (
    Kisanumero FLOAT,
    Kusonumero FLOAT,
    Utc TIME,
    Utcloppu TIME,
    Qra VARCHAR(6),
    Kutsu VARCHAR(10),
    Pvm DATE,
    Mode VARCHAR(5),
    Rsta VARCHAR(4),
    Rsts VARCHAR(4),
    Qrb FLOAT,
    Pist FLOAT,
    Band FLOAT,
    Ohc FLOAT,
    Qth VARCHAR(20),
    Huom VARCHAR(50),
    Qsl VARCHAR(10),
    Uusi VARCHAR(1),
    Tupla VARCHAR(1),
    Qte FLOAT,
    Muoto VARCHAR(6)
);

-- The primary key, under the name the program orders by.
CREATE UNIQUE INDEX Table2Index1 ON kisarivi (Kisanumero, Kusonumero);

CREATE INDEX kunnat ON kisarivi (Band COLLATE NOCASE, Pvm COLLATE NOCASE, Ohc COLLATE NOCASE);
CREATE INDEX workitut ON kisarivi (Muoto COLLATE NOCASE, Pvm COLLATE NOCASE, Qra COLLATE NOCASE);
CREATE INDEX quuasal ON kisarivi (Qsl COLLATE NOCASE);
CREATE INDEX kunta ON kisarivi (Ohc COLLATE NOCASE);
CREATE INDEX pisteet ON kisarivi (Pist COLLATE NOCASE);
CREATE INDEX saaturst ON kisarivi (Rsts COLLATE NOCASE);
CREATE INDEX annetturst ON kisarivi (Rsta COLLATE NOCASE);
CREATE INDEX paivays ON kisarivi (Pvm COLLATE NOCASE);
CREATE INDEX call ON kisarivi (Kutsu COLLATE NOCASE);
CREATE INDEX kello ON kisarivi (Utc COLLATE NOCASE);
CREATE INDEX matka ON kisarivi (Qrb COLLATE NOCASE);
CREATE INDEX loka ON kisarivi (Qra COLLATE NOCASE);

PRAGMA user_version = 1;
