-- kunnat.db: the municipalities and their official numbers. No index.
CREATE TABLE kunnat (
    Kuntanumero FLOAT,
    Kunta VARCHAR(30)
);

PRAGMA user_version = 1;
