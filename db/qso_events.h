#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class TKisadata;

// The QSO table's rules: numbering and defaults of new rows, the duplicate check and locator
// look-up on a call change, new squares on a locator or band change, reports following the mode,
// the aurora mark, and the station history after a move.
void installQsoEvents(TKisadata& data);

// Distances and new-square marks from the current QSO row to the end of the contest. The row
// where it started is left in edit state.
void markSquares(TKisadata& data);

// How many QSO rows of the current contest have this call on this band.
int workedOnBand(TKisadata& data, const QString& call, const QVariant& band);

// The locator of the call's first stored QSO in any contest, in storage order (contest number,
// then QSO number), found through the call's index; empty text when that row has no locator,
// nullopt when the call has no QSO at all.
std::optional<QString> firstLocatorOf(TKisadata& data, const QString& call);

// Distances of every QSO row of the current contest from a changed own locator, then the
// after-post work once.
void Table1WwlRecompute(TKisadata& data);
