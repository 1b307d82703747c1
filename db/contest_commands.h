#pragma once

#include <QString>

class TKisadata;

// The commands of the contest header, the toolbar and the "Kilpailu" menu, as rules over the
// data module's tables. The windows ask and show; these change the tables. Errors of the table
// engine are thrown as tbl::EngineError, for the handler that the window system called to show.

// Starts a new contest record with its defaults (next number, today, the configuration "Perus"
// with its call and locator). The record is left in insert state for the header; the next
// operation that posts it stores it. Neither the own-locator recomputation nor the QSO points
// run during the append.
void newContest(TKisadata& data);

// Deletes the current contest with all its QSO rows, or on an error nothing. The following
// contest becomes current, or the preceding one when the last was deleted.
void deleteContest(TKisadata& data);

// The message shown when the contest table has no index of that name.
QString missingContestIndexMessage(const QString& indexName);

// Orders the contests by one of their secondary indexes ("pvm", "call", "kisanimi", "tyyppi",
// "totalpoints"), or by contest number when the name is empty. The current contest stays
// current. When kisa.db lacks the index, throws tbl::EngineError with
// missingContestIndexMessage and the order stays as it was.
void orderContests(TKisadata& data, const QString& indexName);

// The contests in the order of an index (as orderContests) for the life of the guard; every way
// out returns to the contest number order, the current contest staying current. The destructor
// never throws: a failure is shown through hooks.showError.
class ContestOrder {
  public:
    ContestOrder(TKisadata& data, const QString& indexName);
    ~ContestOrder();
    ContestOrder(const ContestOrder&) = delete;
    ContestOrder& operator=(const ContestOrder&) = delete;

  private:
    TKisadata& data_;
};

// Makes the contest with the earliest (or the latest) date current; the table is in the
// primary order afterwards.
void goToOldestContest(TKisadata& data);
void goToNewestContest(TKisadata& data);

// After the contest type was set: stores the contest record, shows the grid columns of the new
// type, moves to the first QSO row, writes the backup line for it and recomputes the totals
// under the new type, whichever QSO row is current. The contest record is left in edit state.
void contestTypeChanged(TKisadata& data);

// After a configuration was chosen in the pick list (its name stored in Kokoonpano, its record
// current in the configuration table): the contest takes its call and locator, and the change
// of the own locator recomputes the distances of all QSO rows.
void configurationChosen(TKisadata& data);

// "Laske uudelleen": the distance and new-square mark of every QSO row of the current contest
// that is not a duplicate, the backup line for the first row, and the totals. The QSO table is
// on its first row afterwards.
void recalculateContest(TKisadata& data);
