// The printed worked squares list rendered from a working directory's tables: the placed items of
// its pages.
#include <gtest/gtest.h>

#include <QDateTime>

#include "db/kisadata.h"
#include "db/qso_selection.h"
#include "io/square_list.h"
#include "platform/report/render.h"
#include "reports/workitut2.h"
#include "workdir.h"

// GoogleTest finds PrintTo through the namespace of the argument's type, so this must stand in the
// global namespace beside QString and not in the unnamed one below. It makes failed comparisons
// show readable text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The page: margins of 10 on every side; the bands' heights.
constexpr double kMargin = 10;
// Expected tops are sums of these heights. The first square heading, for example, lies at 10 +
// 15.6 + 10.6 + 7.1 = 43.3.
constexpr double kHeader = 15.6, kMode = 10.6, kDate = 7.1, kSquare = 6.6, kDetail = 5.0;

// The last three members have defaults, so a test that is not about time, mode or band gives only
// the first four.
struct Row {
    const char* call;
    const char* qra;
    const char* date;
    const char* muoto;  // nullptr: none
    const char* utc = "09:05:00.000";
    const char* mode = "SSB";
    double band = 144;
};

class ListReport : public ::testing::Test {
  protected:
    // The list keeps to the data module it is given, so the module is made first. The call and
    // locator set here give the header "OH2XYZ (KP20LE)", and the fixed clock gives the printing
    // time "4.6.2001 12:00:05".
    ListReport() {
        data = std::make_unique<TKisadata>(dir.path());
        data->Table1.edit();
        data->Table1Call->setAsString("OH2XYZ");
        data->Table1Wwl->setAsString("KP20LE");
        data->Table1.post();
        data->hooks.now = [] { return QDateTime(QDate(2001, 6, 4), QTime(12, 0, 5)); };
        list = std::make_unique<Tworkitut2>(*data);
    }

    // Rows of a contest of their own, written into the file, then read.
    void add(std::initializer_list<Row> rows) {
        // Goes past the table object and writes into the database directly, with all rows under
        // contest number 7.
        tbl::Statement insert(data->db,
                              "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, "
                              "Pvm, Utc, Mode, Band, Muoto) VALUES (7, ?1, ?2, ?3, ?4, ?5, ?6, "
                              "?7, ?8)");
        for (const Row& r : rows) {
            // The counter belongs to the fixture and runs on over several calls, so QSO numbers do
            // not repeat within a test.
            insert.bind(1, double(++number_));
            insert.bind(2, QString::fromLatin1(r.call));
            insert.bind(3, QString::fromLatin1(r.qra));
            insert.bind(4, QString::fromLatin1(r.date));
            insert.bind(5, QString::fromLatin1(r.utc));
            insert.bind(6, QString::fromLatin1(r.mode));
            insert.bind(7, r.band);
            // A row without a mode binds an empty QVariant, which is not the same as binding an
            // empty string.
            insert.bind(8, r.muoto ? QVariant(QString::fromLatin1(r.muoto)) : QVariant());
            insert.step();
            // The statement is prepared once and must be reset before it can take the next row's
            // values.
            insert.reset();
        }
        // The table object did not see the inserts, so it has to read its rows again.
        data->Table2.refresh();
    }

    // The list of June 2001 on 144 MHz, rendered under its selection.
    rpt::Pages render(bool bigSquares = true) {
        // The start day is itself outside the list: with 31 May as the start, a QSO of 31 May is
        // not listed, though the header prints the range as "31.5.2001 - 30.6.2001".
        const io::SquareListChoice choice{.band = "144",
                                          .from = QDate(2001, 5, 31),
                                          .to = QDate(2001, 6, 30),
                                          .bigSquares = bigSquares};
        list->setChoice(choice);
        // The selection lasts as long as this object. It needs a name, since a temporary would end
        // before the next line, and the pages are complete before it is destroyed on return.
        const QsoSelection rows(*data, io::squareListView(*data, choice));
        return rpt::render(list->report());
    }

    static std::vector<rpt::PlacedText> textsOf(const rpt::Page& page) {
        std::vector<rpt::PlacedText> texts;
        for (const rpt::Placed& item : page.items) {
            // An item is either a text or something else such as a rule; get_if gives null for the
            // others, which are skipped.
            if (const auto* text = std::get_if<rpt::PlacedText>(&item)) texts.push_back(*text);
        }
        return texts;
    }
    // The texts below the page header, top to bottom, each with its left edge in the band.
    static QStringList bodyOf(const rpt::Page& page) {
        QStringList body;
        for (const rpt::PlacedText& text : textsOf(page)) {
            // The body starts at 10 + 15.6 = 25.6. The small tolerance keeps a text that stands
            // exactly on that edge in spite of rounding.
            if (text.box.top() < kMargin + kHeader - 1e-6) continue;
            // The left edge is given without the margin: a square heading placed at 22.7 becomes
            // "12.7 KP14". arg() writes at most six significant digits, so the rounding error of
            // the subtraction does not show.
            body << QStringLiteral("%1 %2").arg(text.box.left() - kMargin).arg(text.text);
        }
        return body;
    }

    // Members are destroyed in reverse order: the list goes first, then the data module it refers
    // to, and the directory with the files last.
    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    std::unique_ptr<Tworkitut2> list;

  private:
    int number_ = 0;
};

TEST_F(ListReport, ThePageHeaderNamesTheContestTheBandTheRangeThePrintingAndThePage) {
    add({{"OH1AA", "KP14RA", "2001-06-03", "Tropo"}});
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.documentName, "Workitut ruudut - 144 MHz");
    EXPECT_EQ(pages.paper, QSizeF(210, 297));
    struct Case {
        QString text;
        double left, top, width;
        rpt::Font font;
        rpt::Align align;
    };
    const rpt::Font plain{.points = 10};
    // Places are relative to the margins. A width of -1 means that the width is not compared.
    const Case cases[] = {
        {"OH2XYZ (KP20LE)", 2.1, 2.1, -1, {.points = 14, .bold = true}, rpt::Align::Left},
        {"Workitut ruudut - 144 MHz", 0, 2.1, 189.2, {.points = 14}, rpt::Align::Centre},
        {"4.6.2001 12:00:05", 160.9, 2.1, -1, plain, rpt::Align::Left},
        {"31.5.2001 - 30.6.2001", 0, 8.5, 189.2, plain, rpt::Align::Centre},
        {"Sivu", 160.9, 8.5, -1, plain, rpt::Align::Left},
        {"1", 176.7, 8.5, 188.9 - 176.7, plain, rpt::Align::Right},
    };
    const std::vector<rpt::PlacedText> texts = textsOf(pages.pages[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto found = std::find_if(texts.begin(), texts.end(),
                                        [&](const rpt::PlacedText& t) { return t.text == c.text; });
        // Stops the test here, because the lines below read through the iterator.
        ASSERT_NE(found, texts.end());
        EXPECT_NEAR(found->box.left(), kMargin + c.left, 1e-6);
        EXPECT_NEAR(found->box.top(), kMargin + c.top, 1e-6);
        if (c.width > 0) {
            EXPECT_NEAR(found->box.width(), c.width, 1e-6);
        }
        EXPECT_EQ(found->font, c.font);
        EXPECT_EQ(found->align, c.align);
    }
}

// Mode, date and square heading their QSOs at their places; a new date heads its squares again.
TEST_F(ListReport, TheGroupsHeadTheirQsosAndTheDetailLineHoldsCallModeTimeAndLocator) {
    // The first two QSOs share date and square, so they stand under one set of headings. The third
    // is in KP14 too, but on the next day, so date and square are printed again while the mode is
    // not.
    add({{"OH1AA", "KP14RA", "2001-06-03", "Tropo", "09:05:00.000", "SSB"},
         {"OH2BB", "KP14SB", "2001-06-03", "Tropo", "09:30:00.000", "CW"},
         {"OH3CC", "KP14RA", "2001-06-04", "Tropo", "18:00:00.000", "FM"}});
    const rpt::Page page = render().pages[0];
    EXPECT_EQ(bodyOf(page),
              (QStringList{"2.1 Tropo", "12.7 3.6.2001", "12.7 KP14", "21.2 OH1AA", "44.5 SSB",
                           "65.6 0905", "80.4 KP14RA", "21.2 OH2BB", "44.5 CW", "65.6 0930",
                           "80.4 KP14SB", "12.7 4.6.2001", "12.7 KP14", "21.2 OH3CC", "44.5 FM",
                           "65.6 1800", "80.4 KP14RA"}));
    // The bands one under the other, the square's rule under its text.
    const double modeTop = kMargin + kHeader;
    const double squareTop = modeTop + kMode + kDate;
    // Gives the first text that matches, so "KP14" means the heading of the first day. If nothing
    // matches, the default item comes back and its place fails the comparison.
    const auto at = [&](const QString& text) {
        for (const rpt::PlacedText& t : textsOf(page)) {
            if (t.text == text) return t;
        }
        return rpt::PlacedText{};
    };
    EXPECT_NEAR(at("Tropo").box.top(), modeTop + 2.1, 1e-6);
    EXPECT_EQ(at("Tropo").font, (rpt::Font{.points = 12, .bold = true}));
    EXPECT_NEAR(at("3.6.2001").box.top(), modeTop + kMode, 1e-6);
    EXPECT_EQ(at("3.6.2001").font, (rpt::Font{.points = 12, .bold = true}));
    EXPECT_NEAR(at("KP14").box.top(), squareTop, 1e-6);
    EXPECT_EQ(at("KP14").font, (rpt::Font{.points = 10, .bold = true}));
    EXPECT_NEAR(at("OH1AA").box.top(), squareTop + kSquare, 1e-6);
    // The second QSO is one detail line lower: 43.3 + 6.6 + 5.0 = 54.9, against 49.9 for the
    // first.
    EXPECT_NEAR(at("OH2BB").box.top(), squareTop + kSquare + kDetail, 1e-6);
    EXPECT_EQ(at("OH1AA").font, (rpt::Font{.points = 10}));
    int rules = 0;
    for (const rpt::Placed& item : page.items) {
        const auto* line = std::get_if<rpt::PlacedLine>(&item);
        if (!line) continue;
        ++rules;
        EXPECT_NEAR(line->line.x1(), kMargin + 12.7, 1e-6);
        EXPECT_NEAR(line->line.length(), 89.2, 1e-6);
        // Only the first rule has its height compared, 43.3 + 4.2 = 47.5; left edge and length are
        // compared for both.
        if (rules == 1) {
            EXPECT_NEAR(line->line.y1(), squareTop + 4.2, 1e-6);
        }
    }
    EXPECT_EQ(rules, 2);  // one per square heading
}

TEST_F(ListReport, BigSquaresGatherTheirLocatorsUnderOneHeadingWholeLocatorsEachUnderItsOwn) {
    add({{"OH1AA", "KP14RA", "2001-06-03", "Tropo"}, {"OH2BB", "KP14SB", "2001-06-03", "Tropo"}});
    const auto headings = [this](bool big) {
        QStringList squares;
        for (const QString& line : bodyOf(render(big).pages[0])) {
            // Dates have the same left edge as squares, so the "KP" is needed to tell them apart.
            // mid(5) cuts off "12.7 " and leaves the square.
            if (line.startsWith("12.7 KP")) squares << line.mid(5);
        }
        return squares;
    };
    EXPECT_EQ(headings(true), QStringList{"KP14"});
    EXPECT_EQ(headings(false), (QStringList{"KP14RA", "KP14SB"}));
}

// The order takes the stored mode: an empty one first, under a "Tropo" of its own, and the
// stored "Tropo" after the other modes.
TEST_F(ListReport, AnEmptyModeIsListedAsTropoBeforeTheOtherModes) {
    // The rows are added in the reverse of the expected order, so a list that merely followed the
    // QSO numbers would fail.
    add({{"OH1AA", "KP14RA", "2001-06-03", "Tropo"},
         {"OH2BB", "KP20AA", "2001-06-03", "Es"},
         {"OH3CC", "KP30AA", "2001-06-03", nullptr}});
    QStringList modes;
    for (const QString& line : bodyOf(render().pages[0])) {
        // "2.1 " with its space matches the mode headings only; the calls begin with "21.2 ".
        if (line.startsWith("2.1 ")) modes << line.mid(4);
    }
    EXPECT_EQ(modes, (QStringList{"Tropo", "Es", "Tropo"}));
    const QStringList body = bodyOf(render().pages[0]);
    // Position 3 follows the three headings of the first group: mode, date and square.
    EXPECT_EQ(body.indexOf("21.2 OH3CC"), 3) << "the QSO without a mode comes first";
}

// Print-if-empty is on: the header prints, the bands of the rows do not; the date range and the
// other bands and QSOs on other dates are not listed.
TEST_F(ListReport, WithoutQsosInTheRangeOnlyThePageHeaderPrints) {
    // Each row fails just one condition: the first has the start day itself, the second the day
    // after the end, and the third a date in range but the band 432.
    add({{"OH1AA", "KP14RA", "2001-05-31", "Tropo"},
         {"OH2BB", "KP14RA", "2001-07-01", "Tropo"},
         {"OH3CC", "KP14RA", "2001-06-03", "Tropo", "09:05:00.000", "SSB", 432}});
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(bodyOf(pages.pages[0]), QStringList{});
    // The six texts are those of the page header: station, title, printing time, range, the word
    // "Sivu" and the page number.
    EXPECT_EQ(textsOf(pages.pages[0]).size(), 6u);
}

TEST_F(ListReport, EveryPageHasTheHeaderWithItsNumber) {
    // Sixty inserts in one transaction are one commit instead of sixty. It must be committed
    // before the table is refreshed.
    tbl::Transaction filling(data->db);
    // All rows share mode, date and square, so the length comes from the detail lines: 60 lines of
    // 5.0 make 300, more than the 297 of the paper but less than two pages hold.
    for (int i = 0; i < 60; ++i) {
        tbl::Statement insert(data->db,
                              "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Kutsu, Qra, "
                              "Pvm, Utc, Band, Muoto) VALUES (7, ?1, ?2, 'KP14RA', '2001-06-03', "
                              "'09:05:00.000', 144, 'Tropo')");
        insert.bind(1, double(i + 1));
        insert.bind(2, QStringLiteral("OH%1AA").arg(i));
        insert.step();
    }
    filling.commit();
    data->Table2.refresh();
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 2);
    const std::vector<rpt::PlacedText> second = textsOf(pages.pages[1]);
    // The alignment is compared along with the text, so the match is the page number in its
    // right-aligned box.
    EXPECT_TRUE(std::any_of(second.begin(), second.end(), [](const rpt::PlacedText& t) {
        return t.text == "2" && t.align == rpt::Align::Right;
    }));
    EXPECT_TRUE(std::any_of(second.begin(), second.end(),
                            [](const rpt::PlacedText& t) { return t.text == "OH2XYZ (KP20LE)"; }));
}

}  // namespace
