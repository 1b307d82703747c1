#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "controls_fixture.h"
#include "platform/controls/db_grid.h"

namespace {

enum Column { Nro, Kutsu, Pvm, Utc, Mode, Ohc, Qra, Qrb };

class GridTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        qso.field("Kutsu").editMask = tbl::EditMask(">cccccccccc;1; ");
        qso.field("Qra").editMask = tbl::EditMask(">AA99AA;1;_");
        qso.field("Utc").editMask = tbl::EditMask("!90:00;1;_");
        qso.field("Utc").displayFormat = "hhmm";
        qso.field("Qrb").displayFormat = "0 km";
        grid = std::make_unique<ctl::DBGrid>(qso);
        grid->setColumns({{.field = "Nro", .title = "Nro", .width = 25, .readOnly = true},
                          {.field = "Kutsu", .title = "Kutsu", .width = 70},
                          {.field = "Pvm", .title = "Pvm", .width = 67},
                          {.field = "Utc", .title = "Utc", .width = 35},
                          {.field = "Mode",
                           .title = "Mode",
                           .width = 35,
                           .alignment = Qt::AlignCenter,
                           .pickList = {"CW", "FM", "SSB"}},
                          {.field = "Ohc", .title = "OHC", .width = 30},
                          {.field = "Qra", .title = "LOC", .width = 60},
                          {.field = "Qrb", .title = "QRB", .width = 55, .readOnly = true}});
        grid->resize(600, 300);
        showActive(*grid);
    }

    QString cell(int row, int column) const {
        return grid->model()->index(row, column).data().toString();
    }
    int gridRow() const { return grid->currentIndex().row(); }
    void clickCell(int row, int column) {
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Keys go where the user's keys go: to the focused control (the grid or its cell editor).
    static QWidget* focused() { return QApplication::focusWidget(); }

    std::unique_ptr<ctl::DBGrid> grid;
};

TEST_F(GridTest, ShowsTheRowsOfTheTableAndFollowsItsMoves) {
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell(0, Kutsu), "OH1AA");
    EXPECT_EQ(cell(2, Kutsu), "OH3CC");
    EXPECT_EQ(cell(0, Qrb), "123 km");  // display format
    EXPECT_EQ(cell(0, Utc), "1405");
    EXPECT_EQ(cell(1, Ohc), "");
    EXPECT_EQ(grid->model()->headerData(Qra, Qt::Horizontal).toString(), "LOC");

    qso.last();
    EXPECT_EQ(gridRow(), 2);
    qso.prior();
    EXPECT_EQ(gridRow(), 1);
    qso.first();
    EXPECT_EQ(gridRow(), 0);
}

TEST_F(GridTest, ClickingACellMovesTheTableToItsRow) {
    QSignalSpy clicked(grid.get(), &ctl::DBGrid::cellClicked);
    clickCell(2, Qra);
    EXPECT_EQ(qso.recNo(), 3);
    EXPECT_EQ(qso.field("Kutsu").asString(), "OH3CC");
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), int(Qra));
    EXPECT_EQ(grid->selectedField(), "Qra");
}

// Typing into a cell and pressing Enter writes the text through the field's edit mask; a text
// the field refuses shows the error and leaves the old value.
struct CellCase {
    Column column;
    const char* typed;
    const char* shownWhileTyping;  // what the editor holds after the typing
    const char* editText;          // the field afterwards
    bool refused;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << "typed " << asciiName(c.typed);
}

class GridCellTest : public GridTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GridCellTest, TypedTextGoesThroughTheField) {
    const CellCase& c = GetParam();
    grid->selectColumn(c.column);
    const QString before = qso.field(grid->selectedField()).editText();
    type(c.typed);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), c.shownWhileTyping);
    EXPECT_TRUE(qso.editing());
    press(Qt::Key_Return);

    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(qso.field(grid->selectedField()).editText(), c.refused ? before : c.editText);
    EXPECT_EQ(errors.size(), c.refused ? 1 : 0) << errors.join("; ").toStdString();
    EXPECT_EQ(qso.recNo(), 1);

    press(Qt::Key_Down);  // moving off the row stores it
    EXPECT_FALSE(qso.editing());
    qso.first();
    EXPECT_EQ(qso.field(grid->selectedField()).editText(), c.refused ? before : c.editText);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridCellTest,
    ::testing::Values(CellCase{Kutsu, "oh9qzx", "OH9QZX", "OH9QZX", false},
                      CellCase{Qra, "kp14ra", "KP14RA", "KP14RA", false},
                      CellCase{Qra, "kp14raxy", "KP14RA", "KP14RA", false},  // mask length
                      CellCase{Qra, "kp1", "KP1", "", true},
                      CellCase{Utc, "9:05", "9:05", "9:05:00", false},
                      CellCase{Pvm, "31.2.2001", "31.2.2001", "", true},
                      CellCase{Ohc, "x1", "x1", "", true},
                      CellCase{Kutsu, "oh\u0142\u2192x", "OHX", "OHX", false}));  // not in 1252

TEST_F(GridTest, AnUntouchedCellKeepsItsValueWhenTheEditorCloses) {
    grid->selectColumn(Utc);  // 14:05:37 is edited as 14:05
    press(Qt::Key_Return);    // opens the editor
    ASSERT_TRUE(grid->isEditing());
    EXPECT_EQ(qobject_cast<QLineEdit*>(focused())->text(), "14:05");
    press(Qt::Key_Return);  // closes it
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(qso.editing());
    EXPECT_EQ(qso.field("Utc").asTime(), QTime(14, 5, 37));
}

TEST_F(GridTest, RefusedTextOnTheWayToAnotherRowStaysOnTheRow) {
    grid->selectColumn(Qra);
    type("kp1");
    press(Qt::Key_Down);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(qso.recNo(), 1);
    EXPECT_EQ(gridRow(), 0);
    EXPECT_EQ(qso.field("Qra").asString(), "KP20LE");
}

// Read-only columns, and columns that the window's rule makes read-only, open no editor and
// leave the table alone; typing there does not jump to another row either.
struct ReadOnlyCase {
    Column column;
    bool ruleSaysReadOnly;
    bool editable;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << "column " << c.column << (c.ruleSaysReadOnly ? " read-only by rule" : "");
}

class GridReadOnlyTest : public GridTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(GridReadOnlyTest, TypingEditsOnlyEditableColumns) {
    const ReadOnlyCase& c = GetParam();
    int asked = -1;
    grid->columnReadOnly = [&](int column) {
        asked = column;
        return column == c.column && c.ruleSaysReadOnly;
    };
    grid->selectColumn(c.column);
    type("3");
    EXPECT_EQ(grid->isEditing(), c.editable);
    EXPECT_EQ(qso.editing(), c.editable);
    EXPECT_EQ(qso.recNo(), 1);
    EXPECT_EQ(asked, int(c.column));
    press(Qt::Key_Return);
    EXPECT_EQ(qso.field(grid->column(c.column).field).editText(), c.editable ? "3" : "91");
}

INSTANTIATE_TEST_SUITE_P(Columns, GridReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{Ohc, true, false},
                                           ReadOnlyCase{Ohc, false, true}));

TEST_F(GridTest, AReadOnlyColumnRefusesTyping) {
    grid->selectColumn(Nro);
    type("3");  // also no jump to the row whose number begins with 3
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(qso.editing());
    EXPECT_EQ(qso.recNo(), 1);
    grid->selectColumn(Qrb);
    type("9");
    EXPECT_FALSE(qso.editing());
}

TEST_F(GridTest, DownOnTheLastRowAppendsAndUpDropsTheUntouchedNewRow) {
    qso.last();
    grid->selectColumn(Kutsu);
    press(Qt::Key_Down);
    EXPECT_EQ(qso.state(), tbl::State::Insert);
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(gridRow(), 3);
    EXPECT_EQ(cell(3, Kutsu), "");
    EXPECT_EQ(cell(2, Kutsu), "OH3CC");  // the row above still shows its own record
    EXPECT_EQ(grid->model()->headerData(3, Qt::Vertical).toString(), "*");

    press(Qt::Key_Down);  // nothing typed yet: no second new row
    EXPECT_EQ(grid->model()->rowCount(), 4);

    press(Qt::Key_Up);  // untouched: dropped
    EXPECT_EQ(qso.state(), tbl::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(gridRow(), 2);

    press(Qt::Key_Down);
    clickCell(0, Kutsu);  // clicking away drops it too
    EXPECT_EQ(qso.state(), tbl::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(qso.recNo(), 1);
    EXPECT_EQ(gridRow(), 0);
    EXPECT_EQ(stored("qso", "Kutsu").size(), 3);
}

TEST_F(GridTest, ANewRowTypedIntoIsStoredByMovingOff) {
    qso.last();
    grid->selectColumn(Kutsu);
    press(Qt::Key_Down);
    type("oh4dd");
    press(Qt::Key_Tab);  // writes the cell, stays on the row
    EXPECT_EQ(grid->selectedField(), "Pvm");
    EXPECT_EQ(qso.state(), tbl::State::Insert);
    press(Qt::Key_Up);
    EXPECT_EQ(qso.state(), tbl::State::Browse);
    EXPECT_EQ(stored("qso", "Kutsu"), QStringList({"OH1AA", "OH2BB", "OH3CC", "OH4DD"}));
    EXPECT_EQ(grid->model()->rowCount(), 4);
    // Without a number the new record sorts first, and the grid follows it there.
    EXPECT_EQ(cell(0, Kutsu), "OH4DD");
    EXPECT_EQ(gridRow(), 0);
    EXPECT_EQ(qso.field("Kutsu").asString(), "OH4DD");
}

TEST_F(GridTest, EscFirstUndoesTheTypingThenDropsTheEdit) {
    grid->selectColumn(Kutsu);
    type("oh5ee");
    press(Qt::Key_Tab);  // Kutsu is now OH5EE in the edited record
    grid->selectColumn(Qra);
    type("kp");
    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(qso.editing());
    EXPECT_EQ(qso.field("Kutsu").asString(), "OH5EE");
    EXPECT_EQ(qso.field("Qra").asString(), "KP20LE");

    press(Qt::Key_Escape);
    EXPECT_FALSE(qso.editing());
    EXPECT_EQ(qso.field("Kutsu").asString(), "OH1AA");
    EXPECT_EQ(cell(0, Kutsu), "OH1AA");
    EXPECT_EQ(stored("qso", "Kutsu").first(), "OH1AA");
}

TEST_F(GridTest, AnEmptyTableShowsOneRowToTypeTheFirstRecordInto) {
    qso.first();
    while (!qso.isEmpty()) qso.deleteRecord();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->selectColumn(Kutsu);
    type("oh6ff");
    EXPECT_EQ(qso.state(), tbl::State::Insert);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    press(Qt::Key_Return);
    press(Qt::Key_Down);  // stores it and starts the next one
    EXPECT_EQ(stored("qso", "Kutsu"), QStringList({"OH6FF"}));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(qso.state(), tbl::State::Insert);
}

TEST_F(GridTest, PickListColumnEditsWithADropDown) {
    grid->selectColumn(Mode);
    type("SSB");
    auto* box = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), "SSB");
    press(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(qso.field("Mode").asString(), "SSB");
}

// The window's Enter rule: in the locator column Home and Down, otherwise the next column.
TEST_F(GridTest, EnterGoesToTheHookFirstAlsoFromAnOpenEditor) {
    std::vector<int> seen;
    grid->keyPressHook = [&](QKeyEvent* event) {
        if (event->key() != Qt::Key_Return) return false;
        seen.push_back(grid->selectedColumn());
        if (grid->selectedField() == "Qra") {
            grid->home();
            grid->nextRow();
        } else {
            grid->selectNextColumn();
        }
        return true;
    };
    qso.last();
    grid->selectColumn(Ohc);
    type("5");
    press(Qt::Key_Return);  // from the editor: the cell is written before the column moves
    EXPECT_EQ(qso.field("Ohc").asInteger(), 5);
    EXPECT_EQ(grid->selectedField(), "Qra");
    type("kp11aa");
    press(Qt::Key_Return);
    EXPECT_EQ(seen, std::vector<int>({Ohc, Qra}));
    EXPECT_EQ(qso.state(), tbl::State::Insert);  // the last row was stored, a new one started
    EXPECT_EQ(gridRow(), 3);
    EXPECT_EQ(grid->selectedColumn(), int(Nro));  // Home: the first column, read-only or not
    EXPECT_EQ(stored("qso", "Qra").last(), "KP11AA");
    EXPECT_EQ(stored("qso", "Ohc").last(), "5.0");
}

// A long log is shown without reading it: the grid asks for the values of the rows it paints, at
// the top and again at the end, and the table reads those and at most as many again (the rows
// that it reads ahead for a pass reading the rows one after another).
TEST_F(GridTest, OnlyTheShownRowsAreRead) {
    {
        tbl::Transaction filling(db);
        tbl::Statement insert(db, "INSERT INTO qso (Nro, Kutsu) VALUES (?1, ?2)");
        for (int n = 4; n <= 5000; ++n) {
            insert.bind(1, double(n));
            insert.bind(2, QStringLiteral("OH%1X").arg(n));
            insert.step();
            insert.reset();
        }
        filling.commit();
    }
    const int shown = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize() + 1;
    const qint64 before = qso.rowsRead();
    qso.refresh();
    QApplication::processEvents();
    ASSERT_EQ(grid->model()->rowCount(), 5000);
    EXPECT_EQ(cell(0, Kutsu), "OH1AA");
    EXPECT_LE(qso.rowsRead() - before, 2 * shown);

    qso.last();
    QApplication::processEvents();
    EXPECT_EQ(cell(4999, Kutsu), "OH5000X");
    EXPECT_LE(qso.rowsRead() - before, 4 * shown);
}

TEST_F(GridTest, HiddenColumnsAreSkippedAndKeepTheirPositions) {
    grid->setColumnVisible(Pvm, false);
    EXPECT_FALSE(grid->isColumnVisible(Pvm));
    EXPECT_TRUE(grid->isColumnHidden(Pvm));
    grid->selectColumn(Kutsu);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->selectedColumn(), int(Utc));
    grid->setColumnVisible(Pvm, true);
    EXPECT_EQ(grid->column(Pvm).field, "Pvm");
    EXPECT_EQ(grid->horizontalHeader()->visualIndex(Pvm), int(Pvm));
}

TEST_F(GridTest, TheEditorOfARecordThatMovedAwayIsDropped) {
    grid->selectColumn(Kutsu);
    type("oh7");
    qso.cancel();  // another part of the program drops the edit
    EXPECT_FALSE(grid->isEditing());
    qso.next();
    EXPECT_EQ(gridRow(), 1);
    EXPECT_EQ(stored("qso", "Kutsu").first(), "OH1AA");
}

TEST_F(GridTest, FocusFromAnotherControlIsReported) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    grid->setParent(&window);
    grid->move(0, 30);
    grid->show();
    showActive(window);
    other->setFocus();
    QSignalSpy entered(grid.get(), &ctl::DBGrid::gridEntered);
    grid->setFocus();
    EXPECT_EQ(entered.count(), 1);
    grid->selectColumn(Kutsu);
    type("o");  // into the cell editor and back: still inside the grid
    press(Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);
    grid->setParent(nullptr);
}

}  // namespace
