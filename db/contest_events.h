#pragma once

#include <QString>

class TKisadata;

// The contest table's rules (numbering and defaults of a new contest from the configuration
// "Perus", its QSO rows deleted with it, the caption and grid columns after a move, distances
// after an own-locator change) and the numbering of new municipalities.
void installContestEvents(TKisadata& data);

// "Tuiskuri - " + contest name + " " + contest date.
QString contestCaption(const TKisadata& data);
