// Which rows each drawing of the map walks, the colour each square gets, the squares listed
// outside the map and the count, without the window.

#include "db/map_rows.h"

#include "map_test.h"

namespace {

using locmap::Highlight;
using locmap::MapChoice;
using locmap::MapRequest;
using map_test::addQsos;
using map_test::cellsOf;

// The files are filled in SetUp() but the tables are opened only by open(), so a test can still
// change the files in between.
class MapRows : public ::testing::Test {
  protected:
    void SetUp() override {
        app_test::addContest(dir, {2, "2024-05-07", "VHF-testi", "VHF-testi", "KP20LE", 0});
        app_test::addContest(dir, {3, "2024-06-04", "UHF-testi", "UHF-testi", "KP20LE", 0});
        // Both contests have a QSO in KP14, one by satellite and one not, and the mode is written
        // Sat, SAT and sat. The locators of four, three and no characters are there for the rules
        // on what is painted, listed and counted.
        addQsos(dir, {
                         {2, 1, "KP20LE"},
                         {2, 2, "KP20AA"},
                         {2, 3, "KP14RA", 144, "Sat"},
                         {2, 4, "IO91AA"},
                         {2, 5, "IO91BB", 433},
                         {2, 6, "IO91"},
                         {2, 7, "KP1"},
                         {2, 8, ""},
                         {2, 9, "JO89", 5670},
                         {3, 1, "KP30AA", 433, "SAT"},
                         {3, 2, "KP30BB", 433},
                         {3, 3, "KP31AA", 433},
                         {3, 4, "KP31BB", 433, "sat"},
                         {3, 5, "KP14AA", 433},
                     });
    }

    // Opens the tables with contest 2 current.
    TKisadata& open() {
        // Opening again replaces the earlier tables, so a reference from a previous call is no
        // longer valid.
        data_.emplace(dir.path());
        // Contest 3 also exists, so the current contest is chosen by number and not left to where
        // the table opens.
        EXPECT_TRUE(data_->Table1.locate("Kisanumero", 2.0));
        return *data_;
    }

    // Gives each painted square as text such as "KP14:lime" and keeps the order of painting, so
    // that one comparison covers squares, colours and order.
    static QStringList painted(const locmap::MapRows& rows) {
        QStringList names;
        for (const locmap::SquarePaint& p : rows.painted) {
            names << p.square.name + (p.colour == Highlight::Lime ? ":lime" : ":yellow");
        }
        return names;
    }

    WorkDir dir;

  private:
    std::optional<TKisadata> data_;
};

TEST_F(MapRows, EachChoiceWalksItsRowsInLocatorOrder) {
    struct Case {
        const char* name;
        MapRequest request;
        QStringList painted;
        QStringList outside;
        int count;
    };
    // With all QSOs KP14AA comes before the satellite QSO KP14RA, so KP14 is yellow; KP30AA is by
    // satellite and comes before KP30BB, so KP30 is lime. The count is of different squares,
    // outside ones too: the current contest has IO91, JO89, KP1, KP14 and KP20, which is 5,
    // although IO91 is listed twice.
    const Case cases[] = {
        {"the current contest paints yellow, lists only locators of more than 4 characters",
         {MapChoice::CurrentContest},
         {"JO89:yellow", "KP14:yellow", "KP20:yellow"},
         {"IO91", "IO91"},
         5},
        {"all QSOs: the first QSO of a square in locator order decides lime or yellow",
         {MapChoice::AllQsos},
         {"JO89:yellow", "KP14:yellow", "KP20:yellow", "KP30:lime", "KP31:yellow"},
         {"IO91", "IO91"},
         7},
        {"satellite QSOs of every contest, whatever the case of Sat",
         {MapChoice::Satellite},
         {"KP14:lime", "KP30:lime", "KP31:lime"},
         {},
         3},
        {"one band paints yellow and lists locators of 3 and 4 characters",
         {MapChoice::Band, 144},
         {"KP14:yellow", "KP20:yellow"},
         {"IO91", "IO91", "KP1"},
         4},
        {"another band",
         {MapChoice::Band, 433},
         {"KP14:yellow", "KP30:yellow", "KP31:yellow"},
         {"IO91"},
         4},
        {"the stored band of 5760 MHz", {MapChoice::Band, 5670}, {"JO89:yellow"}, {}, 1},
        {"a band without QSOs", {MapChoice::Band, 24000}, {}, {}, 0},
    };
    TKisadata& data = open();
    // The same squares serve every walk, so no case may depend on the one before it.
    const locmap::MapSquares squares(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const locmap::MapRows rows = locmap::walkMapRows(data, c.request, squares);
        EXPECT_EQ(painted(rows), c.painted);
        EXPECT_EQ(rows.outside, c.outside);
        EXPECT_EQ(rows.squareCount, c.count);
    }
}

TEST_F(MapRows, CountsTheQsosOfEverySquareWalked) {
    TKisadata& data = open();
    const locmap::MapRows rows =
        locmap::walkMapRows(data, {MapChoice::AllQsos}, locmap::MapSquares(data));
    // The numbers add up to 13 of the 14 QSOs, as the one with an empty locator belongs to no
    // square. IO91 has 3 here but is listed only twice as outside, because the bare IO91 is
    // counted and not listed.
    const QHash<QString, int> expected{{"KP20", 2}, {"KP14", 2}, {"IO91", 3}, {"KP1", 1},
                                       {"JO89", 1}, {"KP30", 2}, {"KP31", 2}};
    EXPECT_EQ(rows.qsosBySquare, expected);
}

// The QSO table shows the current contest in number order again, and the band that the entry
// line's repeat warning reads is the one the QSO rules left.
TEST_F(MapRows, EveryDrawingPutsTheNormalViewAndTheRulesBandBack) {
    TKisadata& data = open();
    // None of the drawings below uses this band, so a band left behind by one of them would show.
    data.params.hakuBand = "1296";
    const locmap::MapSquares squares(data);
    for (const MapRequest& request :
         {MapRequest{MapChoice::CurrentContest}, MapRequest{MapChoice::AllQsos},
          MapRequest{MapChoice::Satellite}, MapRequest{MapChoice::Band, 433}}) {
        locmap::walkMapRows(data, request, squares);
        EXPECT_EQ(data.Table2.masterFields(), "Kisanumero");
        EXPECT_FALSE(data.Table2.filtered());
        EXPECT_FALSE(data.Table2.controlsDisabled());
        // Nine is the number of contest 2's QSOs; all contests together would give 14.
        ASSERT_EQ(data.Table2.recordCount(), 9);
        QStringList numbers;
        // Walking the rows also checks their order: in locator order KP14RA, number 3, would come
        // before KP20LE, number 1.
        for (data.Table2.first(); !data.Table2.eof(); data.Table2.next()) {
            numbers << data.Table2Kusonumero->asString();
        }
        EXPECT_EQ(numbers.join(' '), "1 2 3 4 5 6 7 8 9");
        EXPECT_EQ(data.params.hakuBand, "1296");
    }
}

// A QSO still being edited in the grid is stored first and drawn with the others.
TEST_F(MapRows, ARowBeingEditedIsStoredAndDrawn) {
    TKisadata& data = open();
    // The last row is QSO 9 with JO89. It is changed and deliberately not posted, so the drawing
    // finds the table in the middle of an edit.
    data.Table2.last();
    data.Table2.edit();
    data.Table2Qra->setAsString("KP50AA");
    const locmap::MapRows rows =
        locmap::walkMapRows(data, {MapChoice::CurrentContest}, locmap::MapSquares(data));
    // KP50 has come and JO89 has gone, so the walk read the new locator and not the one stored
    // before.
    EXPECT_EQ(painted(rows), (QStringList{"KP14:yellow", "KP20:yellow", "KP50:yellow"}));
    EXPECT_EQ(data.Table2.state(), tbl::State::Browse);
    // Reads the row with a query of its own, past Table2, to show that the change has reached the
    // database and not just the table's current row.
    tbl::Statement stored(data.db,
                          "SELECT Qra FROM kisarivi.kisarivi WHERE Kisanumero = 2 "
                          "AND Kusonumero = 9");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.column(0).toString(), "KP50AA");
}

// A row of ruudut.db on a border line cannot be painted: the first drawing says so once, naming
// the square, and the square stays white.
TEST_F(MapRows, ASquareWhosePixelIsOnALineIsToldOnce) {
    // Changed before open(), so the squares are read with the point already on the line.
    app_test::sql(dir.path("ruudut.db"), "UPDATE ruudut SET X = 330, Y = 225 WHERE Ruutu = 'KP14'");
    TKisadata& data = open();
    // One picture is used for both drawings, as the test is about the second one staying silent
    // after the first has warned.
    locmap::MapPicture picture;
    QStringList warnings;
    picture.warn = [&](const QString& message) { warnings << message; };
    for (const MapChoice choice : {MapChoice::CurrentContest, MapChoice::AllQsos}) {
        const locmap::MapRows rows = picture.draw(data, {choice});
        const bool all = choice == MapChoice::AllQsos;
        // KP14 has QSOs in both drawings but is in neither list of colours. The other squares are
        // painted as usual, so one bad point does not stop the drawing.
        EXPECT_EQ(cellsOf(picture.grid(), locmap::kYellow),
                  all ? QStringList({"JO89", "KP20", "KP31"}) : QStringList({"JO89", "KP20"}));
        EXPECT_EQ(cellsOf(picture.grid(), locmap::kLime),
                  all ? QStringList{"KP30"} : QStringList{});
        EXPECT_TRUE(rows.outside.filter("KP14").isEmpty()) << "on the map, only not paintable";
    }
    // KP14 is walked in both drawings, and with all QSOs it has two of them, yet there is one
    // message in all.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0],
              "ruudut.db: ruudun KP14 piste (330, 225) ei ole kartan valkoisen ruudun sisällä; "
              "ruutua ei voi värittää kartalle");
}

}  // namespace
