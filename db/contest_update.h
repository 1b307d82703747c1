#pragma once

class TKisadata;

// After a QSO row of a contest was deleted somewhere other than in that contest's own view (the
// QSO list spanning all contests): the new-square marks of the contest's rows and its totals,
// computed from its rows as the files hold them and stored, as "Laske uudelleen" would leave
// them. The contest does not become current: no contest event runs, and the QSO table keeps its
// link, order, filter and current row. The distances stay as they are; a deletion does not
// change them. All or nothing: a failure leaves the files as they were.
void bringContestUpToDate(TKisadata& data, double contestNumber);
