#include "db/contest_commands.h"

#include "db/kisadata.h"
#include "db/qso_events.h"
#include "db/totals.h"

void newContest(TKisadata& data) {
    // The defaults set Wwl: that must not recompute the distances of the contest we come from,
    // nor should the QSO rows be scored while the new contest's empty view is read.
    tbl::Detached ownLocator(data.Table1Wwl->OnChange);
    tbl::Detached points(data.Table2.OnCalcFields);
    data.Table1.append();
}

void deleteContest(TKisadata& data) {
    tbl::Table& contests = data.Table1;
    // The contest and its rows together, or neither.
    tbl::Transaction deleting = data.transaction();
    // The engine's after-scroll event then shows the caption and grid columns of the contest
    // that is current now.
    contests.deleteRecord();
    deleting.commit();
}

QString missingContestIndexMessage(const QString& indexName) {
    return QStringLiteral("Kilpailutaulusta puuttuu hakemisto %1. Aja paivitys-ohjelma.")
        .arg(indexName);
}

void orderContests(TKisadata& data, const QString& indexName) {
    tbl::Table& contests = data.Table1;
    if (!indexName.isEmpty() && !contests.hasIndex(indexName)) {
        throw tbl::EngineError(missingContestIndexMessage(indexName));
    }
    contests.setIndexName(indexName);
}

ContestOrder::ContestOrder(TKisadata& data, const QString& indexName) : data_(data) {
    orderContests(data_, indexName);
}

ContestOrder::~ContestOrder() {
    data_.attempt([this] { orderContests(data_, QString()); });
}

void goToOldestContest(TKisadata& data) {
    const ContestOrder byDate(data, QStringLiteral("pvm"));
    data.Table1.first();
}

void goToNewestContest(TKisadata& data) {
    const ContestOrder byDate(data, QStringLiteral("pvm"));
    data.Table1.last();
}

void contestTypeChanged(TKisadata& data) {
    tbl::Table& contests = data.Table1;
    contests.checkBrowseMode();
    Hooks::run(data.hooks.showGridColumns);
    data.Table2.first();
    appendSafetyLine(data);
    recomputeTotals(data);
    // Editing an empty table would start a new contest.
    if (!contests.isEmpty()) contests.edit();
}

void configurationChosen(TKisadata& data) {
    tbl::Table& contests = data.Table1;
    contests.edit();
    data.Table1Call->setValue(data.Table6Kutsu->value());
    // Its change event recomputes the distances (and stores the record with the totals).
    data.Table1Wwl->setValue(data.Table6Lokaattori->value());
    contests.post();
}

void recalculateContest(TKisadata& data) {
    tbl::Table& rows = data.Table2;
    rows.first();
    markSquares(data);
    appendSafetyLine(data);
    recomputeTotals(data);
    rows.first();
}
