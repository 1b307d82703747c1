-- varustus.db: the station equipment configurations; "Perus" is the default of new contests.
CREATE TABLE varustus (
    Kokoonpano VARCHAR(30),
    Kutsu VARCHAR(20),
    Lokaattori VARCHAR(6),
    Hasl FLOAT,
    Hagl FLOAT,
    Osr1 VARCHAR(50),
    Osr2 VARCHAR(50),
    Kunta VARCHAR(30),
    Tx VARCHAR(30),
    Txpw VARCHAR(30),
    Rx VARCHAR(30),
    Ant VARCHAR(30),
    Long VARCHAR(30),
    Lat VARCHAR(30),
    Kuntanumero FLOAT
);

PRAGMA user_version = 1;
