/*
 * Exercises tbl::Table on a small contest and QSO database: linking, filtering, searching,
 * ordering, editing, events and the lifetime of listeners. The fixture writes the database through
 * a connection of its own, opens it again and links rows to contests by Kisanumero, so moving
 * contests changes what rows shows. Many tests therefore begin by locating contest 2, which has
 * three rows. Results are read through the table itself and, where the stored value matters, by
 * SQL on the same connection, which bypasses the table's own copy of the row.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "platform/table/errors.h"
#include "platform/table/table.h"

using tbl::Table;

namespace {

// Two linked tables like the contest and QSO tables, small enough to read at a glance.
class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.open(makeFile());
        contests = std::make_unique<Table>(db, "main", "kisa");
        rows = std::make_unique<Table>(db, "main", "rivi");
        contests->open();
        rows->open();
        rows->setMasterSource(contests.get());
        rows->setMasterFields("Kisanumero");
    }

    QString makeFile() {
        const QString path = dir.filePath("t.db");
        tbl::Database setup;
        // The file must exist before a read-write open; sqlite3 creates it on the first write.
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        }
        setup.open(path);
        // Contest 2 has three rows, inserted with the numbers 3, 1, 2 so that an unsorted view
        // would show; contest 1 has one row and contest 3 none. The lower-case oh2b tells
        // case-sensitive work from case-insensitive, and its empty Qra tests where missing values
        // sort.
        setup.exec(R"(
            CREATE TABLE kisa (Kisanumero FLOAT, Pvm DATE, Kisanimi VARCHAR(50));
            CREATE UNIQUE INDEX Table1Index1 ON kisa (Kisanumero);
            CREATE INDEX pvm ON kisa (Pvm);
            CREATE TABLE rivi (Kisanumero FLOAT, Kusonumero FLOAT, Kutsu VARCHAR(10),
                               Qra VARCHAR(6), Utc TIME, Band FLOAT);
            CREATE UNIQUE INDEX Table2Index1 ON rivi (Kisanumero, Kusonumero);
            CREATE INDEX call ON rivi (Kutsu COLLATE NOCASE);
            INSERT INTO kisa VALUES (1, '1990-01-01', 'Vakioloki'), (2, '2001-06-03', 'VHF'),
                                    (3, '1995-05-05', 'UHF');
            INSERT INTO rivi VALUES (2, 3, 'OH3C', 'KP10AA', '10:00:00.000', 144),
                                    (2, 1, 'OH1A', 'KP20LE', '09:05:00.000', 144),
                                    (1, 1, 'OH9QZX', 'KP14RA', NULL, 433),
                                    (2, 2, 'oh2b', NULL, NULL, 144);
        )");
        return path;
    }

    // Collects the calls of the visible rows in view order. viewValue() counts rows from 0, while
    // recNo() gives 1 for the first row. A missing call comes out as an empty string.
    QStringList calls() {
        QStringList result;
        for (int row = 0; row < rows->recordCount(); ++row) {
            result << rows->viewValue(row, rows->field("Kutsu")).toString();
        }
        return result;
    }

    // Members are destroyed from the last to the first: the tables before the database they use,
    // and the folder after the database in it.
    QTemporaryDir dir;
    tbl::Database db;
    std::unique_ptr<Table> contests, rows;
};

TEST_F(TableTest, LinkShowsTheCurrentContestsRowsInQsoNumberOrder) {
    struct Case {
        double contest;
        QStringList calls;
    };
    for (const Case& c : {Case{2, {"OH1A", "oh2b", "OH3C"}}, Case{1, {"OH9QZX"}}, Case{3, {}},
                          Case{2, {"OH1A", "oh2b", "OH3C"}}}) {
        ASSERT_TRUE(contests->locate("Kisanumero", c.contest));
        EXPECT_EQ(calls(), c.calls) << "contest " << c.contest;
        EXPECT_EQ(rows->recordCount(), c.calls.size());
    }
}

TEST_F(TableTest, ClearingTheLinkShowsEveryRowAndAppendTakesTheMastersNumber) {
    contests->locate("Kisanumero", 3.0);
    rows->setMasterFields("");
    EXPECT_EQ(rows->recordCount(), 4);
    rows->setMasterFields("Kisanumero");
    // The new row gets Kisanumero 3 from the master's current row. Its call is left unset, so
    // calls() then holds one empty string.
    rows->append();
    EXPECT_EQ(rows->field("Kisanumero").asFloat(), 3.0);
    rows->field("Kusonumero").setAsFloat(1);
    rows->post();
    EXPECT_EQ(calls(), QStringList{""});
    contests->locate("Kisanumero", 1.0);
    EXPECT_EQ(calls(), QStringList{"OH9QZX"});
}

TEST_F(TableTest, FilterCallbackLimitsViewCountsAndMoves) {
    contests->locate("Kisanumero", 2.0);
    // The comparison is case-sensitive, so of OH1A, oh2b and OH3C the middle one falls out and the
    // count goes from 3 to 2.
    rows->setFilterCallback([](Table& t) { return t.field("Kutsu").asString().startsWith("OH"); });
    EXPECT_EQ(rows->recordCount(), 3) << "a callback does nothing until filtering is on";
    rows->setFiltered(true);
    EXPECT_EQ(calls(), (QStringList{"OH1A", "OH3C"}));
    rows->last();
    EXPECT_EQ(rows->recNo(), 2);
    EXPECT_EQ(rows->field("Kutsu").asString(), "OH3C");
    rows->setFiltered(false);
    EXPECT_EQ(rows->recordCount(), 3);
}

TEST_F(TableTest, InstallingAFilterStoresTheEditedRowAndMovesToTheFirst) {
    contests->locate("Kisanumero", 2.0);
    rows->last();
    rows->edit();
    rows->field("Kutsu").setAsString("OH3CC");
    // This callback accepts all rows, so the return to row 1 comes from installing it and not from
    // a shorter view. The pending edit must be stored before that move, or it would be lost.
    rows->setFilterCallback([](Table&) { return true; });
    EXPECT_EQ(rows->state(), tbl::State::Browse);
    EXPECT_EQ(rows->recNo(), 1);
    tbl::Statement check(db, "SELECT Kutsu FROM rivi WHERE Kusonumero = 3");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.column(0).toString(), "OH3CC");

    rows->last();
    rows->edit();
    rows->field("Kutsu").setAsString("OH3D");
    rows->setFiltered(true);
    EXPECT_EQ(rows->recNo(), 1);
    EXPECT_EQ(calls().last(), "OH3D");
}

TEST_F(TableTest, LocateWithAndWithoutOptions) {
    contests->locate("Kisanumero", 2.0);
    struct Case {
        QString value;
        tbl::LocateOptions options;
        int found;  // recNo, 0 = not found
    };
    // The first option accepts the beginning of a value, the second ignores case. OH2 with the
    // first alone finds nothing, since the stored call is oh2b; with both it finds row 2. OH fits
    // both OH1A and OH3C, and the first in view order wins, row 1.
    const Case cases[] = {
        {"OH3C", {}, 3},
        {"oh3c", {}, 0},
        {"oh3c", {false, true}, 3},
        {"OH2", {true, false}, 0},
        {"OH2", {true, true}, 2},
        {"OH", {true, false}, 1},
        {"OH1", {}, 0},
    };
    for (const Case& c : cases) {
        rows->first();
        rows->next();  // start on row 2 so that a failure can be seen not to move
        const bool found = rows->locate("Kutsu", c.value, c.options);
        EXPECT_EQ(found, c.found != 0) << c.value.toStdString();
        EXPECT_EQ(rows->recNo(), c.found ? c.found : 2) << c.value.toStdString();
    }
    EXPECT_TRUE(rows->locate("Kusonumero", 3.0));
    EXPECT_EQ(rows->field("Kutsu").asString(), "OH3C");
    EXPECT_TRUE(rows->locate("Kusonumero", "2"));
    EXPECT_EQ(rows->recNo(), 2);
}

TEST_F(TableTest, BookmarksReturnToTheRememberedRow) {
    contests->locate("Kisanumero", 2.0);
    rows->locate("Kutsu", "oh2b");
    const tbl::Bookmark mark = rows->bookmark();
    rows->first();
    rows->setIndexName("call");
    // The bookmark stands for the row and not for its position, so it holds across a change of
    // order. Once the row is deleted, gotoBookmark() answers false.
    ASSERT_TRUE(rows->gotoBookmark(mark));
    EXPECT_EQ(rows->field("Kutsu").asString(), "oh2b");
    rows->deleteRecord();
    EXPECT_FALSE(rows->gotoBookmark(mark));
}

TEST_F(TableTest, OrderByIndexNameOrFieldListAndUnknownIndexIsAnError) {
    contests->locate("Kisanumero", 2.0);
    rows->setIndexName("call");
    // Compared byte by byte, oh2b would come last, as lower-case letters follow upper-case ones;
    // the NOCASE index puts it in the middle.
    EXPECT_EQ(calls(), (QStringList{"OH1A", "oh2b", "OH3C"})) << "case-insensitive index";
    rows->setIndexFieldNames("Qra");
    EXPECT_EQ(calls(), (QStringList{"oh2b", "OH3C", "OH1A"})) << "empty values first";
    rows->setIndexName("");
    EXPECT_EQ(calls(), (QStringList{"OH1A", "oh2b", "OH3C"}));
    EXPECT_THROW(rows->setIndexName("loka"), tbl::EngineError);
    EXPECT_EQ(calls(), (QStringList{"OH1A", "oh2b", "OH3C"})) << "the order stays";

    // By date the contests run 1990, 1995, 2001, so UHF comes second; by number it would be VHF.
    contests->setIndexName("pvm");
    contests->first();
    EXPECT_EQ(contests->field("Kisanimi").asString(), "Vakioloki");
    contests->next();
    EXPECT_EQ(contests->field("Kisanimi").asString(), "UHF");
}

TEST_F(TableTest, AnAddedIndexCanBeOrderedByAndAddingItTwiceIsAnError) {
    contests->addIndex("kisanimi", "Kisanimi");
    contests->setIndexName("kisanimi");
    contests->first();
    EXPECT_EQ(contests->field("Kisanimi").asString(), "UHF");
    EXPECT_THROW(contests->addIndex("kisanimi", "Kisanimi"), tbl::EngineError);
}

TEST_F(TableTest, AppendedRowTakesItsPlaceInTheOrderAndCancelDropsIt) {
    contests->locate("Kisanumero", 2.0);
    rows->append();
    // Number 0 sorts before the existing 1, so the posted row moves to the top and stays current
    // there.
    rows->field("Kusonumero").setAsFloat(0);
    rows->field("Kutsu").setAsString("OH0Z");
    rows->post();
    EXPECT_EQ(rows->recNo(), 1);
    EXPECT_EQ(calls().first(), "OH0Z");
    rows->append();
    rows->cancel();
    EXPECT_EQ(rows->recordCount(), 4);
}

TEST_F(TableTest, PostOfAnUnchangedRowWritesNothing) {
    int posts = 0;
    // AfterPost counts real writes: a post without a change, or after setting the value that the
    // field already has, leaves the count at 0.
    rows->AfterPost = [&](Table&) { ++posts; };
    contests->locate("Kisanumero", 2.0);
    rows->edit();
    rows->post();
    rows->edit();
    rows->field("Kutsu").setAsString("OH1A");  // the same value
    rows->post();
    EXPECT_EQ(posts, 0);
    rows->edit();
    rows->field("Kutsu").setAsString("OH1AB");
    rows->next();  // a move stores the change
    EXPECT_EQ(posts, 1);
}

// Every row that the table writes is told, with the values now stored, whichever events are
// detached. An update writes only the fields that changed, and the insert follows the columns
// of the file when the table is opened again.
TEST_F(TableTest, EveryWrittenRowIsToldAndAnUpdateWritesOnlyItsChangedFields) {
    QStringList told;
    rows->RowWritten = [&](Table& t, qint64 rowid, tbl::RowWrite write) {
        const char* done = write == tbl::RowWrite::Inserted  ? "insert"
                           : write == tbl::RowWrite::Updated ? "update"
                                                             : "delete";
        told << QStringLiteral("%1 %2").arg(done, t.field("Kutsu").asString()) +
                    (rowid > 0 ? "" : " without rowid");
    };
    // The guards detach these two events until the test ends; RowWritten must go on being told
    // without them.
    const tbl::Detached afterPost(rows->AfterPost);
    const tbl::Detached afterDelete(rows->AfterDelete);
    contests->locate("Kisanumero", 2.0);
    rows->append();
    rows->field("Kusonumero").setAsFloat(4);
    rows->field("Kutsu").setAsString("OH4D");
    rows->post();
    rows->first();
    rows->edit();
    rows->field("Kutsu").setAsString("OH1AA");
    // The table still holds KP20LE for this row, and an update of all fields would write that back
    // over KP99ZZ.
    db.exec("UPDATE rivi SET Qra = 'KP99ZZ' WHERE Kutsu = 'OH1A'");  // behind the table's back
    rows->post();
    tbl::Statement stored(db, "SELECT Qra FROM rivi WHERE Kutsu = 'OH1AA'");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.column(0).toString(), "KP99ZZ") << "the update wrote the call alone";
    rows->deleteRecord();

    rows->close();
    db.exec("ALTER TABLE rivi ADD COLUMN Huom VARCHAR(20)");
    rows->open();
    rows->append();
    rows->field("Kusonumero").setAsFloat(5);
    rows->field("Huom").setAsString("uusi");
    rows->post();
    tbl::Statement added(db, "SELECT count(*) FROM rivi WHERE Huom = 'uusi'");
    ASSERT_TRUE(added.step());
    EXPECT_EQ(added.column(0).toInt(), 1);
    // A deleted row is told while its call can still be read. The last text ends in a space
    // because that row got no call.
    EXPECT_EQ(told, (QStringList{"insert OH4D", "update OH1AA", "delete OH1AA", "insert "}));
}

TEST_F(TableTest, DetachedEventStaysDetachedUntilTheGuardEndsEvenOnException) {
    int scrolls = 0;
    rows->AfterScroll = [&](Table&) { ++scrolls; };
    try {
        // The guard's destructor runs as the exception leaves the block and puts the handler back.
        // The two moves inside go unheard, and the one after the block is counted.
        tbl::Detached guard(rows->AfterScroll);
        rows->first();
        rows->next();
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(scrolls, 0);
    rows->next();
    EXPECT_EQ(scrolls, 1);
}

TEST_F(TableTest, FieldChangeEventFiresWhenTheProgramSetsAValue) {
    QStringList seen;
    rows->field("Kutsu").OnChange = [&](tbl::Field& f) { seen << f.asString(); };
    contests->locate("Kisanumero", 2.0);
    rows->edit();
    // Setting OH1A over OH1A still fires OnChange, though posting such a row fires no AfterPost.
    // The handler sees the value after it is cut to the 10 characters of VARCHAR(10).
    rows->field("Kutsu").setAsString("OH1A");
    rows->field("Kutsu").setAsString("OH1AAAAAAAAAAAAAAAA");
    EXPECT_EQ(seen, (QStringList{"OH1A", "OH1AAAAAAA"})) << "texts are cut to the field size";
}

TEST_F(TableTest, SettingAFieldOutsideEditStateIsAnError) {
    contests->locate("Kisanumero", 2.0);
    EXPECT_THROW(rows->field("Kutsu").setAsString("X"), tbl::EngineError);
}

TEST_F(TableTest, EditMasksUpperCaseTheCallAndRefuseBadLocators) {
    tbl::Field& call = rows->field("Kutsu");
    tbl::Field& qra = rows->field("Qra");
    tbl::Field& utc = rows->field("Utc");
    call.editMask = tbl::EditMask(">cccccccccc;1; ");
    qra.editMask = tbl::EditMask(">AA99AA;1;_");
    utc.editMask = tbl::EditMask("!90:00;1;_");
    contests->locate("Kisanumero", 2.0);
    rows->edit();
    call.setEditText("oh9qzx/p");
    EXPECT_EQ(call.asString(), "OH9QZX/P");
    qra.setEditText("kp14ra");
    EXPECT_EQ(qra.asString(), "KP14RA");
    // Two texts too short for the mask, a sign where a letter belongs, and one character too many.
    // A refused text leaves the earlier value in place.
    for (const char* bad : {"KP14", "KP1", "K-14RA", "KP14RAX"}) {
        EXPECT_THROW(qra.setEditText(bad), tbl::ConversionError) << bad;
        EXPECT_EQ(qra.asString(), "KP14RA");
    }
    // The hour may be one digit but the minutes need two: 9:05 is taken, 9:5 is refused.
    utc.setEditText("9:05");
    EXPECT_EQ(utc.asTime(), QTime(9, 5));
    EXPECT_THROW(utc.setEditText("9:5"), tbl::ConversionError);
}

TEST_F(TableTest, CalculatedFieldIsComputedPerRowAndNeverStored) {
    tbl::Field& double_band = rows->addCalculatedField("Tupla", tbl::FieldType::Float);
    // The calculated field may be set inside this handler; elsewhere setting it throws, even in
    // Edit state, as the last line shows.
    rows->OnCalcFields = [&](Table& t) { double_band.setAsFloat(t.field("Band").asFloat() * 2); };
    contests->locate("Kisanumero", 2.0);
    EXPECT_EQ(double_band.asFloat(), 288);
    // Row 2 is not the current row, so its value must be computed from its own Band: 144 * 2 =
    // 288.
    EXPECT_EQ(rows->viewValue(2, double_band).toDouble(), 288);
    rows->edit();
    rows->field("Band").setAsFloat(433);
    EXPECT_EQ(double_band.asFloat(), 866);
    EXPECT_THROW(double_band.setAsFloat(1), tbl::EngineError);
}

TEST_F(TableTest, OpenedAgainTheTableKeepsItsFieldObjectsWithTheirProperties) {
    tbl::Field& call = rows->field("Kutsu");
    call.editMask = tbl::EditMask(">cccccccccc;1; ");
    int callChanges = 0;
    call.OnChange = [&](tbl::Field&) { ++callChanges; };
    tbl::Field& double_band = rows->addCalculatedField("Tupla", tbl::FieldType::Float);
    rows->OnCalcFields = [&](Table& t) { double_band.setAsFloat(t.field("Band").asFloat() * 2); };
    rows->close();
    db.exec("ALTER TABLE rivi ADD COLUMN Huom VARCHAR(20)");
    rows->open();

    // The address must be the same, since the program may keep references to field objects, and
    // edit masks and handlers hang on them.
    EXPECT_EQ(&rows->field("Kutsu"), &call);
    EXPECT_EQ(rows->field("Huom").index(), double_band.index() - 1) << "stored before calculated";
    contests->locate("Kisanumero", 2.0);
    EXPECT_EQ(call.asString(), "OH1A");
    EXPECT_EQ(double_band.asFloat(), 288);
    rows->edit();
    call.setEditText("oh4d");
    rows->field("Huom").setAsString("uusi");
    rows->post();
    // The one change is the typed call; opening the table and moving to the row load values
    // without firing OnChange.
    EXPECT_EQ(callChanges, 1);
    tbl::Statement stored(db, "SELECT Huom FROM rivi WHERE Kutsu = 'OH4D'");
    ASSERT_TRUE(stored.step()) << "the edit mask upper-cased the call";
    EXPECT_EQ(stored.column(0).toString(), "uusi");
}

// A field object that the program may hold is never dropped: a column it stands for that is
// gone ends the open, and the table stays closed with its field objects.
TEST_F(TableTest, AColumnGoneFromTheFileEndsTheOpenNamingIt) {
    struct Case {
        const char* column;
        std::function<void()> remove;
    };
    // Two ways to lose a column: the first hides it from the table, the second drops it from the
    // file. The second round starts with the table still closed by the failed open, and
    // hiddenColumns is cleared between them so that Qra alone is missing.
    const Case cases[] = {{"Band", [&] { rows->hiddenColumns = {"Band"}; }},
                          {"Qra", [&] { db.exec("ALTER TABLE rivi DROP COLUMN Qra"); }}};
    for (const Case& c : cases) {
        tbl::Field& gone = rows->field(c.column);
        rows->close();
        c.remove();
        try {
            rows->open();
            ADD_FAILURE() << c.column << " opened";
        } catch (const tbl::EngineError& e) {
            EXPECT_TRUE(e.message().contains(c.column)) << e.message().toStdString();
        }
        EXPECT_FALSE(rows->active());
        EXPECT_EQ(rows->findField(c.column), &gone);
        EXPECT_EQ(gone.name(), c.column);
        rows->hiddenColumns.clear();
    }
}

TEST_F(TableTest, DeleteLeavesTheFollowingRowCurrent) {
    contests->locate("Kisanumero", 2.0);
    rows->locate("Kusonumero", 2.0);
    // Deleting row 2 makes OH3C current. Deleting that one, the last, falls back to OH1A, and
    // deleting the one row left gives an empty table at its end.
    rows->deleteRecord();
    EXPECT_EQ(rows->field("Kutsu").asString(), "OH3C");
    rows->deleteRecord();
    EXPECT_EQ(rows->field("Kutsu").asString(), "OH1A");
    rows->deleteRecord();
    EXPECT_TRUE(rows->isEmpty());
    EXPECT_TRUE(rows->eof());
}

TEST_F(TableTest, DisabledControlsHearOnceAtTheLastEnable) {
    int changes = 0;
    const tbl::Subscription counting = rows->addListener([&](tbl::Change, int) { ++changes; });
    {
        // The guards nest: the inner one ends first and must not tell of the moves yet. The three
        // moves reach the listener as one change.
        tbl::ControlsDisabled outer(*rows);
        tbl::ControlsDisabled inner(*rows);
        rows->first();
        rows->next();
        rows->last();
    }
    EXPECT_EQ(changes, 1);
}

// A control that another listener's reaction destroys (a window closed by the change) is not told
// of the change any more, though that change was already being told.
TEST_F(TableTest, AListenerIsNotCalledAfterItsSubscriptionEnds) {
    struct Control {
        QStringList& heard;
        tbl::Subscription listening;
    };
    QStringList heard;
    auto control = std::make_unique<Control>(Control{heard, {}});
    const tbl::Subscription closing = rows->addListener([&](tbl::Change, int) {
        heard << "closing";
        // Destroys the other listener's owner in the middle of the telling. This listener was
        // added first and so hears first; on the second move the reset finds nothing to destroy.
        control.reset();
    });
    // The lambda holds a bare pointer to the control, so a call after the reset would use a
    // destroyed object.
    control->listening =
        rows->addListener([c = control.get()](tbl::Change, int) { c->heard << "control"; });
    rows->next();
    rows->next();
    EXPECT_EQ(heard, (QStringList{"closing", "closing"}));
}

TEST(Subscription, DetachesOnceWhereverItWasMovedAndWhenReplaced) {
    int first = 0, second = 0;
    {
        tbl::Subscription a([&] { ++first; });
        tbl::Subscription b(std::move(a));
        tbl::Subscription c;
        // Moving hands on the duty to detach: a and b are left with nothing to do, and c alone
        // acts when it is replaced and when the block ends.
        c = std::move(b);
        EXPECT_EQ(first, 0);
        c = tbl::Subscription([&] { ++second; });
        EXPECT_EQ(first, 1) << "replaced, the first one ended";
        EXPECT_EQ(second, 0);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TableTest, AMovedListenerSubscriptionListensOnUntilItEnds) {
    int heard = 0;
    tbl::Subscription kept;
    {
        tbl::Subscription made = rows->addListener([&](tbl::Change, int) { ++heard; });
        kept = std::move(made);
    }
    rows->next();
    EXPECT_EQ(heard, 1) << "the moved-from subscription detached nothing";
    kept = {};
    rows->next();
    EXPECT_EQ(heard, 1);
}

// The tables may go first: the detail table's link to its master, then a control's listener.
TEST_F(TableTest, SubscriptionsMayOutliveTheirTable) {
    int heard = 0;
    tbl::Subscription listening = rows->addListener([&](tbl::Change, int) { ++heard; });
    rows->next();
    // The master goes while rows is still linked to it, the reverse of the fixture's own order,
    // and the listener's subscription ends after its table is gone. Ending a link or a
    // subscription must therefore not touch a table that no longer exists.
    contests.reset();
    rows.reset();
    listening = {};
    EXPECT_EQ(heard, 1);
}

}  // namespace
