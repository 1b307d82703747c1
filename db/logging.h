#pragma once

#include <QString>
#include <optional>

class TKisadata;

// A QSO as the entry line's echo fields hold it, texts as shown.
struct PendingQso {
    QString call{}, date{}, time{}, mode{}, sent{}, received{}, municipality{}, locator{};
    bool qslRequested = false;
    std::optional<double> band{};  // the rig's, in place of the new row's own band
};

enum class LogResult {
    Stored,
    NoCall,     // nothing to log without a call
    Duplicate,  // the call was worked on this band already: nothing stored
};

struct LogOutcome {
    LogResult result;
    QString band{};  // Duplicate: the band it was worked on, as the filters compare it ("144")

    // A caller that only asks what happened compares the outcome with a result.
    friend bool operator==(const LogOutcome& outcome, LogResult result) {
        return outcome.result == result;
    }
};

// Logs the QSO as a new row of the current contest: the new-row defaults, then the echoed
// values, then the store with its after-post work, the totals following the row's commit
// (TKisadata::TotalsFollow). An empty date is today's, an empty time UTC
// now. A date, time or locator that does not convert throws tbl::ConversionError naming the
// text before anything is appended; an empty locator is none.
LogOutcome logQso(TKisadata& data, const PendingQso& qso);
