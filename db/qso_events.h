#pragma once

class TKisadata;

// The QSO table's rules: numbering and defaults of new rows, the duplicate check and locator
// look-up on a call change, new squares on a locator or band change, reports following the mode,
// the aurora mark, and the station history after a move.
void installQsoEvents(TKisadata& data);

// Distances and new-square marks from the current QSO row to the end of the contest. The row
// where it started is left in edit state.
void markSquares(TKisadata& data);

// Distances of every QSO row of the current contest from a changed own locator, then the
// after-post work once.
void Table1WwlRecompute(TKisadata& data);
