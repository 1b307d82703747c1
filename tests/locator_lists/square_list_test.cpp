// The worked squares list: its lines built from plain QSO values, and the save command on a
// working directory's log of two contests.
#include <QDir>
#include <QTemporaryDir>

#include "db/qso_selection.h"
#include "lists_fixture.h"
#include "small_tmpfs.h"

namespace {

using lists_test::expectSameFile;
using lists_test::fileBytes;
using lists_test::LocatorLog;
using lists_test::range144;
using lists_test::u;
using lists_test::writeFile;

// The defaults let a test spell out only the values it is about: a QSO without time and mode is at
// 9:30 and in Tropo. The initializers must stand in the order in which the struct declares its
// members.
io::SquareListQso qso(const char* call, const char* qra, QDate date, QTime utc = QTime(9, 30),
                      const char* muoto = "Tropo") {
    return {.muoto = muoto, .pvm = date, .utc = utc, .kutsu = call, .qra = qra};
}

// Consecutive dates inside the range of june(), so a test can change the date between two QSOs and
// nothing else.
const QDate kDay(2001, 6, 3);
const QDate kNextDay(2001, 6, 4);

io::SquareListChoice june(bool bigSquares) {
    return {.band = "144",
            .from = QDate(2001, 6, 1),
            .to = QDate(2001, 6, 30),
            .bigSquares = bigSquares};
}

// Builds the list from values alone, without tables or files. The call and locator given here are
// the ones that kTitle expects.
io::SquareList listOf(bool bigSquares, const std::vector<io::SquareListQso>& qsos) {
    return io::squareListLines("OH2XYZ", "KP20LE", june(bigSquares), qsos);
}

// Day and month are written without leading zeros: 1 June 2001 is 1.6.2001.
const QString kTitle = "OH2XYZ (KP20LE), 144 MHz WORKITUT RUUDUT AJALTA 1.6.2001 - 30.6.2001";
const QString kDashes = "     ---------------";

// Two QSOs in KP20 and one in KP21 on one date.
const std::vector<io::SquareListQso> kOneDate = {
    qso("OH1AA", "KP20AA", kDay, QTime(9, 5)),
    qso("OH2BB", "KP20BB", kDay, QTime(9, 30)),
    qso("OH3CC", "KP21CC", kDay, QTime(10, 2)),
};

TEST(SquareListLines, BigSquaresHeadTheirQsosAndAreCountedWithTheQsos) {
    const io::SquareList list = listOf(true, kOneDate);
    // KP20AA and KP20BB share the one heading KP20 and KP21CC opens the second, so three QSOs give
    // two squares. The mode and the date are the same throughout and are written once, above the
    // first square.
    EXPECT_EQ(list.lines, (QStringList{kTitle, "", "Etenemismuoto: Tropo", "", "     3.6.2001", "",
                                       "     KP20", kDashes, "", "     OH1AA KP20AA",
                                       "     OH2BB KP20BB", "", "     KP21", kDashes, "",
                                       "     OH3CC KP21CC", "", u("Yhteensä workittuja ruutuja: 2"),
                                       u("Yhteensä workittuja QSOja  : 3")}));
    EXPECT_EQ(list.squares, 2);
    EXPECT_EQ(list.qsos, 3);
}

TEST(SquareListLines, WholeLocatorsHeadTheirQsosWhichCarryDateAndTimeAfterTheFirst) {
    const io::SquareList list = listOf(false, kOneDate);
    // Now KP20AA and KP20BB are different squares, so the same three QSOs give three headings and
    // a count of 3. Only the first QSO's line lacks date and time; in the others the hour has no
    // leading zero but the seconds are written, as in 9:30:00.
    const QStringList expected{kTitle,
                               "",
                               "Etenemismuoto: Tropo",
                               "",
                               "     3.6.2001",
                               "",
                               "     KP20AA",
                               kDashes,
                               "",
                               "     OH1AA KP20AA",
                               "",
                               "     KP20BB",
                               kDashes,
                               "",
                               "     OH2BB 3.6.2001 9:30:00 KP20BB",
                               "",
                               "     KP21CC",
                               kDashes,
                               "",
                               "     OH3CC 3.6.2001 10:02:00 KP21CC",
                               "",
                               u("Yhteensä workittuja ruutuja: 3"),
                               u("Yhteensä workittuja QSOja  : 3")};
    EXPECT_EQ(list.lines, expected);
}

// The square counter counts where the square changes from one QSO to the next in the list's
// order, so a square worked again after another counts again.
TEST(SquareListLines, TheSquareCountCountsEachChangeOfSquareInTheListsOrder) {
    struct Case {
        const char* what;
        std::vector<io::SquareListQso> qsos;
        int squares;
    };
    // Counting distinct squares would give 2 in the first case; KP20, KP21, KP20 are three changes
    // and give 3. In the other two cases only the date or the mode changes while the square stays
    // KP20, so the count stays 1.
    const Case cases[] = {
        {"one square on two dates with another between",
         {qso("OH1AA", "KP20AA", kDay), qso("OH3CC", "KP21CC", kDay),
          qso("OH1AA", "KP20AA", kNextDay)},
         3},
        {"one square on two dates one after the other",
         {qso("OH1AA", "KP20AA", kDay), qso("OH2BB", "KP20BB", kNextDay)},
         1},
        {"one square in two modes",
         {qso("OH1AA", "KP20AA", kDay, QTime(9, 5), "Es"),
          qso("OH2BB", "KP20BB", kDay, QTime(9, 30), "Tropo")},
         1},
    };
    for (const Case& c : cases) {
        // The number of QSOs is checked beside it, as it must follow the input's size however the
        // squares fall.
        EXPECT_EQ(listOf(true, c.qsos).squares, c.squares) << c.what;
        EXPECT_EQ(listOf(true, c.qsos).qsos, int(c.qsos.size())) << c.what;
    }
}

// A new date heads the same square again; a new mode on the same date and square heads nothing
// but the mode.
TEST(SquareListLines, ANewDateHeadsTheSameSquareAgainANewModeAlone) {
    const io::SquareList dates =
        listOf(true, {qso("OH1AA", "KP20AA", kDay), qso("OH2BB", "KP20BB", kNextDay)});
    // Nine lines come before the first QSO: title, mode, date and square with its dashes, and the
    // blank lines between them. Index 9 is therefore the OH1AA line, and the eight lines from
    // there show the whole change of date.
    EXPECT_EQ(dates.lines.mid(9, 8), (QStringList{"     OH1AA KP20AA", "", "     4.6.2001", "",
                                                  "     KP20", kDashes, "", "     OH2BB KP20BB"}));

    const io::SquareList modes =
        listOf(true, {qso("OH1AA", "KP20AA", kDay, QTime(9, 5), "Es"),
                      qso("OH2BB", "KP20BB", kDay, QTime(9, 30), "Tropo")});
    // The new mode follows one blank line and its QSO comes straight after it, with neither date,
    // square nor dashes written again.
    EXPECT_EQ(modes.lines.mid(9, 4),
              (QStringList{"     OH1AA KP20AA", "", "Etenemismuoto: Tropo", "     OH2BB KP20BB"}));
}

// Without QSOs the title and both totals are still written, with a sentence in place of the
// headings, so the list is never an empty file.
TEST(SquareListLines, ARangeWithoutQsosSaysSoAndCountsNothing) {
    const io::SquareList list = listOf(true, {});
    EXPECT_EQ(list.lines, (QStringList{kTitle, "", u("Ei QSOja valitulla aikavälillä."), "",
                                       u("Yhteensä workittuja ruutuja: 0"),
                                       u("Yhteensä workittuja QSOja  : 0")}));
    EXPECT_EQ(list.squares, 0);
    EXPECT_EQ(list.qsos, 0);
}

TEST(SquareListLines, TheProposedNameIsTheOperatorsCallAndTheBand) {
    EXPECT_EQ(io::proposedSquareListName("OH9QZX", "432"), "OH9QZX_workitut_ruudut_432.txt");
}

class SquareListSave : public LocatorLog {
  protected:
    // The target lies in the fixture's own working directory, beside the log's tables, and a test
    // may give another name.
    QString target(const char* name = "ruudut.txt") const { return dir.path(name); }
};

TEST_F(SquareListSave, TheFileOfTheFixtureLogIsTheExpectedOneForBothSizesOfSquare) {
    // Both rounds save to the same path, so the second also shows that an earlier list is replaced
    // as a whole. The size of the squares changes the headings but not the selection, hence 10
    // QSOs both times.
    for (const bool big : {true, false}) {
        SCOPED_TRACE(big);
        const io::SquareList list = io::saveSquareList(*data, range144(big), target());
        expectSameFile(fileBytes(target()), big ? "big_squares.txt" : "whole_locators.txt");
        EXPECT_EQ(list.qsos, 10);
        expectNormalView();
    }
}

// The range's ends as the date pickers give them: after the start date, up to and including the
// end date, on the band alone, of every contest.
TEST_F(SquareListSave, TheRangeTakesTheEndDateButNotTheStartDate) {
    // Whole locators are chosen because their lines carry date and time, which the check of the
    // end date needs; with big squares a line holds only the call and the locator.
    const io::SquareList list = io::saveSquareList(*data, range144(false), target());
    const QString text = list.lines.join('\n');
    EXPECT_TRUE(text.contains("OH1AA 1.6.2024 18:00:00 KP20LE")) << "the end date";
    EXPECT_FALSE(text.contains("OH4JJ")) << "the start date";
    EXPECT_FALSE(text.contains("OH4KK")) << "after the end date";
    // These calls are in the log on other bands than 144, so finding one would mean that the band
    // is not filtered.
    for (const char* otherBand : {"SM5GG", "OH2HH", "OH3II"})
        EXPECT_FALSE(text.contains(otherBand));
    EXPECT_TRUE(text.contains("OH3BB") && text.contains("OH4LL")) << "both contests";
}

TEST_F(SquareListSave, ABandThatIsNotAWholeNumberIsRefusedBeforeAnythingIsWritten) {
    // A letter after the digits, nothing at all and a decimal comma: each must be refused as a
    // whole, not read as far as its digits go.
    for (const char* band : {"14x", "", "144,5"}) {
        SCOPED_TRACE(band);
        io::SquareListChoice choice = range144();
        choice.band = band;
        try {
            io::saveSquareList(*data, choice, target());
            ADD_FAILURE() << "saved";
        } catch (const tbl::ConversionError& e) {
            EXPECT_EQ(e.message(), u("Bandi '%1' ei ole kokonaisluku (esim. 144)").arg(band));
        }
        EXPECT_FALSE(QFile::exists(target()));
        // The end date is still unset, so the refusal comes before the selection sets its filter
        // values and there is nothing to put back.
        EXPECT_FALSE(data->params.loppu.isValid()) << "the filter values are not touched";
        expectNormalView();
    }
}

TEST_F(SquareListSave, ATableFileIsNotATarget) {
    // The QSO table's bytes are taken before the attempt: the exception alone would not tell
    // whether the file had already been touched.
    const QByteArray rows = fileBytes(dir.path("kisarivi.db"));
    EXPECT_THROW(io::saveSquareList(*data, range144(), dir.path("kisarivi.db")), tbl::EngineError);
    EXPECT_EQ(fileBytes(dir.path("kisarivi.db")), rows);
    expectNormalView();
}

TEST_F(SquareListSave, AFileThatCannotBeWrittenLeavesTheEarlierOneAndTheNormalView) {
    // Only the target is on the full disk. The log stays in the working directory, so its rows can
    // still be read and it is the writing that fails.
    SmallTmpfs disk(256 * 1024);
    REQUIRE_MOUNTED(disk);
    const QString path = disk.path("ruudut.txt");
    ASSERT_TRUE(writeFile(path, "aiempi lista\r\n"));
    ASSERT_TRUE(disk.fill());
    try {
        io::saveSquareList(*data, range144(), path);
        ADD_FAILURE() << "saved on a full disk";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().startsWith(u("Tiedostoa %1 ei voi tallentaa: ").arg(path)))
            << e.message().toStdString();
    }
    EXPECT_EQ(fileBytes(path), "aiempi lista\r\n");
    expectNormalView();
}

// The preview's "Tallenna" saves under the printed list's selection: the save's own selection
// goes, and the printed list's rows and filter values are there again.
TEST_F(SquareListSave, ASaveInsideTheListsOwnSelectionPutsThatOneBack) {
    io::SquareListChoice printed = range144();
    // After 3.5.2024 up to 4.5.2024 leaves a single day with 7 QSOs, while the saved range has 10.
    // The different numbers tell which of the two selections is in force.
    printed.to = QDate(2024, 5, 4);
    // Lives until the end of the test, so the save below opens and ends its own selection while
    // this one is still in force.
    QsoSelection report(*data, io::squareListView(*data, printed));
    const int printedRows = data->Table2.recordCount();
    ASSERT_EQ(printedRows, 7);  // the QSOs of 4.5.2024

    const io::SquareList saved = io::saveSquareList(*data, range144(), target());
    EXPECT_EQ(saved.qsos, 10);
    EXPECT_EQ(data->Table2.recordCount(), printedRows);
    EXPECT_EQ(data->Table2.indexName(), "workitut");
    EXPECT_EQ(data->params.loppu, QDate(2024, 5, 4));
    // Fetches the rows again: the number must hold under the filter values now in force too, not
    // only for the rows the table had after the save.
    data->Table2.refresh();
    EXPECT_EQ(data->Table2.recordCount(), printedRows);
}

}  // namespace
