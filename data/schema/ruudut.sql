-- ruudut.db: the locator squares of the map and a pixel inside each square's cell.
CREATE TABLE ruudut (
    Ruutu VARCHAR(4),
    X FLOAT,
    Y FLOAT
);

PRAGMA user_version = 1;
