#pragma once

// The two pictures of the locator map, drawn from the projection that also places the squares of
// ruudut.db, so that the pictures and the table always agree:
//
//   make_tables pictures <coast.txt> <borders.txt> <grid.png> <overlay.png>
//
// grid.png: the cells of the squares, closed by their border lines, white inside; the borders of
// the fields in a second colour. The map's colours are painted on this picture.
// overlay.png: coastlines, national borders, the two-digit number of every square and the letters
// of every field, on a transparent background, laid over the grid.

// Makes both pictures; returns the exit status (0 done, 1 failed with a message on stderr, 2 a
// wrong command line). The outputs are removed again when anything fails.
int makeMapPictures(int argc, char** argv);
