/*
 * Tests QsoSelection, an object that changes which QSO rows Table2 shows, in what order and
 * through which filter, and puts back the view it found when it goes out of scope. The fixture
 * makes two contests and records in seen what a bound control would read at each notice from the
 * table. The tests leave a selection by return, by exception, from inside another selection and
 * with a row still being edited. After each of these expectNormalView compares the whole view, not
 * just one property.
 */
#include <gtest/gtest.h>

#include <functional>

#include "db/qso_selection.h"
#include "logbook.h"

namespace {

using Choice = QsoSelection::Choice;

// Two contests; the second is current. QSO numbers and call order differ, so an order by call
// shows.
class Selection : public Logbook {
  protected:
    void SetUp() override {
        Logbook::SetUp();
        newContest("VHF-testi");
        first = data->Table1Kisanumero->asInteger();
        for (const char* call : {"OH3C", "OH1A", "OH2B"}) qso(call);
        newContest("UHF-testi");
        for (const char* call : {"OH9X", "OH5E"}) qso(call);
        // Comes after the contests and rows are stored, so that entering them is not recorded.
        // Each notice stores the full list of calls, and a half-restored view would show as a
        // wrong list.
        listener = data->Table2.addListener([this](tbl::Change, int) { seen << calls(); });
    }
    // Ends the subscription while the table it listens to still exists, before the base class lets
    // go of the module.
    void TearDown() override { listener = {}; }

    QStringList calls() const { return column(data->Table2Kutsu); }

    // The normal view: the current contest's rows in QSO-number order, unfiltered, and the
    // contest's own filter installed (filtering over all contests keeps to the current one);
    // the link follows a move to another contest.
    void expectNormalView() {
        tbl::Table& rows = data->Table2;
        EXPECT_TRUE(data->qsoViewIsNormal());
        EXPECT_EQ(rows.masterFields(), "Kisanumero");
        EXPECT_EQ(rows.indexName(), "");
        EXPECT_FALSE(rows.filtered());
        EXPECT_EQ(calls(), current);
        // Without the link only a filter can hold the rows to the current contest. If a selection
        // had left its own filter behind, or none, this list would come out wrong.
        rows.setMasterFields("");
        rows.setFiltered(true);
        EXPECT_EQ(calls(), current) << "the contest's own filter";
        data->restoreNormalView();
        const int second = data->Table1Kisanumero->asInteger();
        // Going to the first contest must bring its three rows by the link alone. The test then
        // returns to the second one, so this check can be run again in a loop.
        data->Table1.locate("Kisanumero", double(first));
        EXPECT_EQ(calls(), (QStringList{"OH3C", "OH1A", "OH2B"}));
        data->Table1.locate("Kisanumero", double(second));
    }

    static bool notOh9x(tbl::Table& rows) { return rows.field("Kutsu").asString() != "OH9X"; }

    int first = 0;
    const QStringList current{"OH9X", "OH5E"};
    const QStringList everyCallInOrder{"OH1A", "OH2B", "OH3C", "OH5E", "OH9X"};
    tbl::Subscription listener;
    QList<QStringList> seen;  // the view at each notice to the bound controls
};

TEST_F(Selection, EveryWayOutPutsTheNormalViewBackAndTheGridSeesItOnce) {
    struct Way {
        const char* name;
        std::function<void()> end;
    };
    // The three ends are a normal return, an error meant for the user and a silent cancel. The
    // object cannot tell them apart, so the view must come back the same way in each.
    const Way ways[] = {
        {"return", [] {}},
        {"error", [] { throw tbl::EngineError("levy täynnä"); }},
        {"cancel", [] { throw tbl::SilentAbort(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        try {
            // Made inside the try block, so its destructor has already run when the catch is
            // reached and the checks below see the restored view.
            QsoSelection selection(*data,
                                   {.allContests = true, .fieldOrder = "Kutsu", .filter = notOh9x});
            EXPECT_EQ(calls(), (QStringList{"OH1A", "OH2B", "OH3C", "OH5E"}));
            EXPECT_FALSE(data->qsoViewIsNormal());
            seen.clear();
            way.end();
        } catch (const tbl::EngineError&) {
        } catch (const tbl::SilentAbort&) {
        }
        // Exactly one notice, and at that moment the view is complete. A notice for each restored
        // property would add lists here.
        EXPECT_EQ(seen, QList<QStringList>{current});
        expectNormalView();
    }
    // Putting the view back must not itself have raised an error that went to the hook.
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(Selection, ByAnIndexOverAllContests) {
    {
        // Uses an index that the table already has, where the test above sorts by a field. The
        // five calls come out the same.
        QsoSelection selection(*data, {.allContests = true, .index = "call"});
        EXPECT_EQ(calls(), everyCallInOrder);
    }
    expectNormalView();
}

TEST_F(Selection, AnInnerSelectionPutsBackTheOuterOne) {
    {
        QsoSelection all(*data, {.allContests = true, .fieldOrder = "Kutsu"});
        ASSERT_EQ(calls(), everyCallInOrder);
        {
            // Only what a choice names is changed. This one gives just a filter, so it keeps
            // showing all contests by call as the outer selection set it, less OH9X.
            QsoSelection inner(*data, {.filter = notOh9x});
            EXPECT_EQ(calls(), (QStringList{"OH1A", "OH2B", "OH3C", "OH5E"}))
                << "the outer link and order stay";
        }
        EXPECT_EQ(calls(), everyCallInOrder);
        EXPECT_FALSE(data->Table2.filtered());
        try {
            // The inner selection also changes the order and is left by an exception. The outer
            // order by call must be back before the outer selection goes on.
            QsoSelection byDate(*data, {.index = "paivays", .filter = notOh9x});
            throw tbl::EngineError("levy täynnä");
        } catch (const tbl::EngineError&) {
        }
        EXPECT_EQ(calls(), everyCallInOrder);
        // No order is given here, and the earlier order by call is not kept. The rows come as
        // contest 1's OH3C, OH1A, OH2B and then OH5E, with OH9X filtered out.
        all.change({.allContests = true, .filter = notOh9x});
        EXPECT_EQ(calls(), (QStringList{"OH3C", "OH1A", "OH2B", "OH5E"}))
            << "a change starts from the view before the selection: QSO-number order";
    }
    expectNormalView();
}

TEST_F(Selection, TheDuplicateCheckOfACallLeavesTheSelectionItRunsIn) {
    {
        QsoSelection others(*data, {.filter = notOh9x});
        // The call check looks for earlier rows while the selection's filter is on. It must hand
        // the filter back as it was, or OH9X would appear in the list below.
        qso("OH5E");
        EXPECT_TRUE(data->Table2.filtered());
        EXPECT_EQ(calls(), (QStringList{"OH5E", "OH5E"}));
        EXPECT_EQ(column(data->Table2Tupla), (QStringList{"", "D"}));
    }
    // After the selection ends OH9X is visible again, and the repeated row has stayed stored.
    EXPECT_EQ(calls(), (QStringList{"OH9X", "OH5E", "OH5E"}));
}

TEST_F(Selection, SuspendedControlsSeeOnlyTheViewPutBack) {
    seen.clear();
    {
        QsoSelection selection(*data, {.allContests = true, .filter = notOh9x},
                               QsoSelection::Controls::Suspended);
        // The table itself already shows the selection, five rows less OH9X. Only the notices are
        // held back, so a grid does not flicker through the selected rows.
        EXPECT_EQ(calls().size(), 4);
        EXPECT_TRUE(seen.isEmpty());
    }
    EXPECT_EQ(seen, QList<QStringList>{current});
    expectNormalView();
}

TEST_F(Selection, ASelectionWhoseFilterFailsLeavesTheNormalView) {
    // The filter fails while the selection is being made. C++ runs no destructor for an object
    // whose constructor threw, so the constructor has to put the view back itself.
    const auto failing = [](tbl::Table&) -> bool { throw tbl::ConversionError("bandi 'x'"); };
    EXPECT_THROW(QsoSelection(*data, {.allContests = true, .index = "call", .filter = failing}),
                 tbl::ConversionError);
    expectNormalView();
}

// The view is put back without the row when it cannot be stored, and the user is told.
TEST_F(Selection, APendingRowThatCannotBeStoredDoesNotKeepTheSelection) {
    // Only updates are refused, so the rows made in SetUp stay and the edit below is what fails.
    data->db.exec(
        "CREATE TRIGGER kisarivi.refuse BEFORE UPDATE ON kisarivi "
        "BEGIN SELECT RAISE(ABORT, 'levy täynnä'); END");
    {
        QsoSelection selection(*data, {.allContests = true, .fieldOrder = "Kutsu"});
        // The row is left open on purpose. Ending the selection has to store it or give it up
        // before the view can change back.
        data->Table2.edit();
        data->Table2Huom->setAsString("kesken");
    }
    // The failure arrives once through the error hook and not as an exception, since it happens
    // while the selection is being ended.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("levy täynnä")) << errors.first().toStdString();
    EXPECT_EQ(data->Table2.state(), tbl::State::Browse);
    data->db.exec("DROP TRIGGER kisarivi.refuse");
    expectNormalView();
}

}  // namespace
