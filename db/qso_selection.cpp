/*
 * Lays a selection's choice over the view already shown and hands the table only the parts that
 * differ. Guards form a stack: the data module points at the innermost one, each guard remembers
 * the one around it, and the destructor pops it. A later change() starts again from the view
 * before the guard, so the choices of one guard replace each other, while those of nested guards
 * add up.
 */
#include "db/qso_selection.h"

#include "db/kisadata.h"

namespace {

using Choice = QsoSelection::Choice;

// The view that a choice makes of another.
Choice over(const Choice& view, const Choice& choice) {
    Choice result = view;
    result.allContests = view.allContests || choice.allContests;
    // Index and field order move as a pair, because the table has one order at a time: a choice
    // with only a field order also blanks the index name inherited from the outer view.
    if (!choice.index.isEmpty() || !choice.fieldOrder.isEmpty()) {
        result.index = choice.index;
        result.fieldOrder = choice.fieldOrder;
    }
    if (choice.filter) result.filter = choice.filter;
    return result;
}

}  // namespace

QsoSelection::QsoSelection(TKisadata& data, const Choice& choice, Controls controls)
    : data_(data),
      outer_(data.qsoSelection_),
      before_(outer_ ? outer_->shown_ : Choice{}),
      shown_(before_) {
    // Taken before the first change, so that suspended controls do not see the chosen rows.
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
    show(over(before_, choice));
}

void QsoSelection::show(const Choice& view) {
    tbl::Table& rows = data_.Table2;
    // Bound controls see the new view once.
    tbl::ControlsDisabled once(rows);
    if (view.index != shown_.index || view.fieldOrder != shown_.fieldOrder) {
        shown_.index = view.index;
        shown_.fieldOrder = view.fieldOrder;
        const bool byFields = view.index.isEmpty() && !view.fieldOrder.isEmpty();
        // During the switch the flag is up when the old or the new order is by fields; afterwards
        // it tells of the new order alone.
        data_.qsoFieldOrder_ = data_.qsoFieldOrder_ || byFields;
        if (byFields) {
            rows.setIndexFieldNames(view.fieldOrder);
        } else {
            rows.setIndexName(view.index);
        }
        data_.qsoFieldOrder_ = byFields;
    }
    if (view.allContests != shown_.allContests) {
        shown_.allContests = view.allContests;
        rows.setMasterFields(view.allContests ? QString() : QStringLiteral("Kisanumero"));
    }
    // Callbacks are not compared, so a view with a filter installs it again even when it was
    // already on.
    if (view.filter) {
        shown_.filter = view.filter;
        rows.setFilterCallback(view.filter);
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
    const auto restore = [this] {
        if (outer_) {
            show(before_);
        } else {
            data_.restoreNormalView();
        }
    };
    if (data_.attempt(restore)) return;
    // A pending row that cannot be stored must not keep the log in this selection.
    data_.Table2.cancel();
    data_.attempt([&] {
        // With the pending row dropped, the normal view is the known start. The emptied shown_
        // says the same, so show() compares the outer view with what the table really has.
        data_.restoreNormalView();
        shown_ = Choice{};
        restore();
    });
}
