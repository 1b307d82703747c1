#pragma once

#include <QString>
#include <optional>

#include "db/filters.h"
#include "platform/table/table.h"

class TKisadata;

// A temporary selection on the shared QSO table (Table2), and the one way to make one: the
// reports, the map, the lists, the statistics and the exports choose their rows through it, and
// so do the record events that count rows. While the guard lives the table shows the chosen
// rows. Its destructor puts back what was there before, whatever way the command ends (return,
// exception, cancel): the normal view (TKisadata::restoreNormalView) when it is the outermost
// selection, the enclosing selection when it was made inside another. Selections end in the
// reverse order of their start; a report keeps its guard until its preview closes.
//
//     QsoSelection sameCall(data, {.filter = filters::calli(data)});
//     const bool repeated = data.Table2.recordCount() >= 2;
//
// Each change stores a row being edited and moves to the first row of the view, as installing a
// filter does. The destructor never throws: a failure is shown through the data module's
// hooks.showError (the user learns that the command's view could not be put back), and when a
// pending row that cannot be stored is in the way, it is dropped and the view put back without
// it.
class QsoSelection {
  public:
    // What the selection changes in the view it starts from; what it leaves unset stays.
    struct Choice {
        bool allContests = false;    // the link to the current contest cleared
        QString index{};             // ordered by an index of the file ("loka", "workitut"),
        QString fieldOrder{};        // or else by field names separated by ";" ("Qra")
        filters::Callback filter{};  // installed, with filtering on
    };
    // Bound controls (the main grid) follow the selection, or are suspended while it lives and
    // see only the view that is put back.
    enum class Controls { Follow, Suspended };

    QsoSelection(TKisadata& data, const Choice& choice, Controls controls = Controls::Follow);
    ~QsoSelection();
    QsoSelection(const QsoSelection&) = delete;
    QsoSelection& operator=(const QsoSelection&) = delete;

    // Another choice in place of the first, from the same starting view (the next band of an
    // export).
    void change(const Choice& choice);

  private:
    void show(const Choice& view);
    void putBack();

    TKisadata& data_;
    QsoSelection* outer_;
    // Views as choices made from the normal view: the one this selection started from, and the
    // one shown. Each part of shown_ is noted before the table is asked to change it, so that a
    // change that fails half-way is still put back.
    const Choice before_;
    Choice shown_;
    std::optional<tbl::ControlsDisabled> suspended_;
};
