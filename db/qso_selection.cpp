#include "db/qso_selection.h"

#include "db/kisadata.h"

namespace {

const QString kContestLink = QStringLiteral("Kisanumero");

}  // namespace

QsoSelection::QsoSelection(TKisadata& data, Choice choice, Controls controls)
    : data_(data), outer_(data.qsoSelection_), shown_(outer_ ? outer_->shown_ : Choice{}) {
    if (controls == Controls::Suspended) suspended_.emplace(data_.Table2);
    data_.qsoSelection_ = this;
    try {
        change(choice);
    } catch (...) {
        // No destructor runs for a guard that did not finish starting.
        putBack();
        throw;
    }
}

QsoSelection::~QsoSelection() {
    putBack();
}

void QsoSelection::change(const Choice& choice) {
    tbl::Table& rows = data_.Table2;
    // Bound controls see the new view once.
    tbl::ControlsDisabled once(rows);
    if (choice.index != shown_.index || choice.fieldOrder != shown_.fieldOrder) {
        shown_.index = choice.index;
        shown_.fieldOrder = choice.fieldOrder;
        const bool byFields = choice.index.isEmpty() && !choice.fieldOrder.isEmpty();
        data_.qsoFieldOrder_ = data_.qsoFieldOrder_ || byFields;
        if (byFields) {
            rows.setIndexFieldNames(choice.fieldOrder);
        } else {
            rows.setIndexName(choice.index);
        }
        data_.qsoFieldOrder_ = byFields;
    }
    if (choice.allContests != shown_.allContests) {
        shown_.allContests = choice.allContests;
        rows.setMasterFields(choice.allContests ? QString() : kContestLink);
    }
    if (choice.filter) {
        shown_.filter = choice.filter;
        rows.setFilterCallback(choice.filter);
        if (!rows.filtered()) rows.setFiltered(true);
    } else if (shown_.filter) {
        rows.setFiltered(false);
        rows.setFilterCallback(filters::Table2FilterRecord(data_));
        shown_.filter = nullptr;
    }
}

void QsoSelection::putBack() {
    data_.qsoSelection_ = outer_;
    tbl::ControlsDisabled once(data_.Table2);
    const bool restored = data_.attempt([this] {
        if (outer_) {
            change(outer_->shown_);
        } else {
            data_.restoreNormalView();
        }
    });
    if (restored) return;
    // A pending row that cannot be stored must not keep the log in this selection.
    data_.Table2.cancel();
    data_.attempt([this] { putBackFromNormalView(); });
}

void QsoSelection::putBackFromNormalView() {
    data_.restoreNormalView();
    if (!outer_) return;
    shown_ = Choice{};
    change(outer_->shown_);
}
