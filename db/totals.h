#pragma once

#include "db/scoring.h"

class TKisadata;

// The QSO table's after-post and after-delete work: the backup line for the current row, then
// the contest's totals: once at the end of a pass over many rows; for F2's row shown at once and
// stored right after (TKisadata::TotalsFollow); otherwise stored at once.
void Table2AfterPost(TKisadata& data);
// The backup line of the current QSO row, when the backup setting is on. A file error is shown
// in the error box and does not stop the caller.
void appendSafetyLine(TKisadata& data);
// The current contest's totals from all its QSO rows, stored in the contest record.
void recomputeTotals(TKisadata& data);
// The totals of a contest from its QSO rows as the file holds them, in QSO-number order under the
// rules of the type given.
scoring::Totals storedContestTotals(TKisadata& data, double contestNumber, const ContestType& type);
// Writes totals into the record of a contest in the file, without moving the contest table (no
// contest event runs); the contest table shows them once it is read again.
void storeContestTotals(TKisadata& data, double contestNumber, const scoring::Totals& totals);
// The same totals put into the contest record, edited only where one differs, and left there to
// be stored.
void showTotals(TKisadata& data);
// The points of the QSO row that the table is reading.
double qsoPointsOfRow(TKisadata& data);
