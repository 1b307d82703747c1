/*
 * Renders the slip report from rows that the fixture puts into the contest tables and checks the
 * placed items of the resulting pages. A test chooses the contest type with contest(), adds its
 * rows, renders, and then looks texts up by their place: the top of a band on the page, then left
 * and top within that band. The tops of the rows and the summary are computed from the first row
 * and the row height, so the expected places move with the number of rows. Contest types matter
 * because they decide which summary texts print and with what multiplier.
 */
#include "db/filters.h"
#include "slip_fixture.h"

using namespace slip_test;

namespace {

TEST_F(SlipTest, TheHeaderHoldsTheContestStationAndConfiguration) {
    contest("VHF-testi");
    log({"OH1AA", "3.6.2001", "09:05", "SSB", "59", "57", "", "KP10AB"});
    log({"OH3BB", "3.6.2001", "09:30", "CW", "599", "579", "", "KP21CD"});
    logDuplicate("OH3BB");

    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 1);
    const rpt::Page& page = pages.pages[0];
    struct Case {
        double left, top;
        QString text;
    };
    // Left and top count from the top of the header band. The total points and the best distance
    // are taken from the data module, so the table checks where they print and not how they are
    // calculated.
    const Case cases[] = {
        {158.8, 0.0, "Page"},
        {168.2, 0.0, "1"},
        {25.4, 6.4, "VHF-UHF LOG"},
        {131.2, 7.5, "OH2XYZ"},
        {131.2, 13.2, data->Table1Totalpoints->asString()},
        {25.4, 17.0, u("Kesäkuun testi")},
        {131.2, 19.6, "KP20LE"},
        {25.4, 23.4, "Yleinen"},
        {76.3, 23.4, "3.6.2001"},
        {105.8, 25.4, "Number of QSO's"},
        {131.2, 25.4, "3"},  // the duplicate too
        {152.4, 25.4, "2"},
        {25.4, 29.5, u("Matti Meikäläinen")},
        {67.7, 29.5, "T1"},
        {131.2, 30.6, data->Table1Bestqrb->displayText()},
        {152.4, 30.6, "OH1AA"},
        {25.4, 35.9, u("Mäkitie 3")},
        {76.3, 35.9, u("40100 Jyväskylä")},
        {115.1, 35.9, "OH2AP"},
        {25.4, 42.3, "Espoo"},
        {114.2, 42.3, "24E40"},
        {146.0, 42.3, "60N13"},
        {16.3, 48.7, "100"},
        {76.3, 48.7, "IC-275"},
        {105.8, 48.7, "VFO, VXO, XO, or other"},
        {25.4, 55.1, "IC-275"},
        {114.2, 55.1, "4x17el"},
        {158.8, 55.1, "120"},
        {4.2, 61.3, "Callsigns of other operators"},
    };
    // EXPECT rather than ASSERT, so one run reports each wrong place, named by the position after
    // the failure.
    for (const Case& c : cases)
        EXPECT_EQ(textAt(page, kTop, c.left, c.top), c.text) << c.left << "/" << c.top;
    // The table compares this cell with the same displayText(), so a lost unit would change both
    // sides alike. The unit therefore needs a check of its own.
    EXPECT_TRUE(data->Table1Bestqrb->displayText().endsWith(" km"));
    // Arial 8 point but for the title and the program line.
    const rpt::Font title{.points = 22, .bold = true}, plain{.points = 8}, small{.points = 6};
    // Goes through the texts of the whole page, so captions and row texts that are not in the
    // table above are held to the same fonts.
    for (const rpt::PlacedText& text : textsOf(page)) {
        const rpt::Font expected = text.text == "VHF-UHF LOG"             ? title
                                   : text.text == "Tuiskuri v 14.02.2001" ? small
                                                                          : plain;
        EXPECT_EQ(text.font, expected) << text.text.toStdString();
    }

    // Footer: the signature and the program line.
    EXPECT_EQ(textAt(page, kFooterTop, 120.6, 8.4), "signature");
    EXPECT_EQ(textAt(page, kFooterTop, 31.8, 8.4), "Tuiskuri v 14.02.2001");
    // The program line is the last text placed on the page, after the signature.
    EXPECT_EQ(textsOf(page).back().font.points, 6);
}

TEST_F(SlipTest, QsoLinesShowDuplicatesAsDuplAndNewSquaresWithAStar) {
    contest("VHF-testi");
    // KP14RA and KP14RB lie in the same square, KP14: the first QSO there gets the star and the
    // second does not.
    log({"OH9QZX", "3.6.2001", "09:05", "SSB", "59", "57", "", "KP14RA"});
    log({"OH3BB", "3.6.2001", "09:30", "CW", "599", "579", "", "KP14RB"});
    logDuplicate("OH9QZX");

    const rpt::Page page = render().pages[0];
    // Rows count from 0, so row(2, ...) looks two row heights below the first one, at the
    // duplicate.
    const auto row = [&](int i, double left) {
        return textAt(page, kFirstRow + i * kRowHeight, left, 0);
    };
    EXPECT_EQ(row(0, 6.4), "03.06");
    EXPECT_EQ(row(0, 18.1), "0905");
    EXPECT_EQ(row(0, 28.7), "OH9QZX");
    EXPECT_EQ(row(0, 48.1), "59");
    EXPECT_EQ(row(0, 69.9), "57");
    EXPECT_EQ(row(0, 89.5), "KP14RA*");
    EXPECT_EQ(row(0, 116.4), "144");
    EXPECT_EQ(row(0, 124.6), "SSB");
    EXPECT_TRUE(row(0, 132.3).endsWith(" km"));
    // A QSO in a square worked already: no star.
    EXPECT_EQ(row(1, 89.5), "KP14RB");
    // A duplicate has DUPL in place of both reports and the locator, while its call still prints.
    for (const double column : {48.1, 69.9, 89.5}) EXPECT_EQ(row(2, column), "DUPL") << column;
    EXPECT_EQ(row(2, 28.7), "OH9QZX");
    // The points, centred in their box under the caption.
    int points = 0;
    for (const rpt::PlacedText& text : textsOf(page)) {
        // Finds the points by their left edge, with a tolerance because the edge is a sum of
        // doubles. Texts above the first row, such as the caption, are passed over.
        if (qAbs(text.box.left() - (kLeft + 143.3)) > 1e-6 || text.box.top() < kFirstRow) continue;
        ++points;
        EXPECT_EQ(text.align, rpt::Align::Centre);
        EXPECT_DOUBLE_EQ(text.box.width(), 7.9);
    }
    // One for each row, the duplicate included.
    EXPECT_EQ(points, 3);
}

TEST_F(SlipTest, MunicipalityTextsPrintOnlyForTheContestTypeThatScoresThem) {
    struct Case {
        const char* type;
        bool shown;
    };
    for (const Case c :
         {Case{"UHF-torstaitesti", true}, Case{"VHF-testi", false}, Case{"UHF-testi", false}}) {
        SCOPED_TRACE(c.type);
        contest(c.type);
        // The municipality is logged as "91" and printed with three digits, "091". One
        // municipality at 100 points gives the 1 and the 100 of the summary line.
        log({"OH1AA", "3.6.2001", "18:05", "SSB", "59", "57", "91", "KP10AB"});
        const rpt::Page page = render().pages[0];
        // A null QString equals an empty one, so this stands for a place where no text is
        // expected.
        const QString none;
        // The summary follows straight after the last row, here the only one.
        const double summaryTop = kFirstRow + kRowHeight;
        EXPECT_EQ(textAt(page, kFirstRow - 6.4, 104.3, 0.9), c.shown ? "OHC" : none);
        EXPECT_EQ(textAt(page, kFirstRow, 106.3, 0), c.shown ? "091" : none);
        EXPECT_EQ(textAt(page, summaryTop, 55.1, 10.1), c.shown ? "Counties wkd" : none);
        EXPECT_EQ(textAt(page, summaryTop, 80.5, 10.1), c.shown ? "1" : none);
        EXPECT_EQ(textAt(page, summaryTop, 91.1, 10.1), c.shown ? "kpl x 100 =" : none);
        EXPECT_EQ(textAt(page, summaryTop, 132.7, 10.1), c.shown ? "100" : none);
        // The frame and its rules stay.
        int lines = 0;
        for (const rpt::Placed& item : page.items)
            lines += std::holds_alternative<rpt::PlacedLine>(item);
        // The sum is 30 for each type: hiding the municipality texts must not take any rule with
        // them.
        EXPECT_EQ(lines, 11 + 11 + 1 + 2 + 5);  // header, column header, row, summary, footer
    }
}

TEST_F(SlipTest, TheSquaresLineMultipliesBySquarePointsOfTheType) {
    contest("Mikroaaltotesti");
    const char* squares[] = {"JP90", "KP00", "KP10", "KP11", "KP20", "KP21",
                             "KP22", "KP30", "KP31", "KP32", "KP40", "KP41"};
    int n = 0;
    for (const char* square : squares) {
        // The calls run from OH1AA to OH12AA, so no row repeats a station, and "MM" makes each
        // square a full locator. Twelve squares at 100 points give the 1200 below.
        log({QStringLiteral("OH%1AA").arg(++n), "3.6.2001", "10:00", "SSB", "59", "59", "",
             QString::fromLatin1(square) + "MM"});
    }
    const rpt::Page page = render().pages[0];
    const double summaryTop = kFirstRow + 12 * kRowHeight;
    EXPECT_EQ(textAt(page, summaryTop, 55.1, 5.7), "QRA-sq's wkd");
    EXPECT_EQ(textAt(page, summaryTop, 80.5, 5.7), "12");
    EXPECT_EQ(textAt(page, summaryTop, 91.1, 5.7), "kpl x 100 =");
    EXPECT_EQ(textAt(page, summaryTop, 132.7, 5.7), "1200");
    EXPECT_EQ(textAt(page, summaryTop, 132.7, 1.1), data->Table1Points->asString());
    EXPECT_EQ(textAt(page, summaryTop, 134.1, 17.2), data->Table1Totalpoints->asString());

    struct Type {
        const char* type;
        const char* text;
    };
    for (const Type t :
         {Type{"VHF-testi", "kpl x 500 ="}, Type{"50 MHz testi", "kpl x 500 ="},
          Type{"1,3 GHz-testi", "kpl x 100 ="}, Type{"Gigatesti (2GHz-)", "kpl x 100 ="},
          Type{"Giga 10 GHz", "kpl x 100 ="}, Type{"UHF-testi", "kpl x 300 ="},
          Type{"UHF-torstaitesti", "kpl x 300 ="}, Type{"Vakioloki", "kpl x 300 ="},
          Type{"Oma testi", "kpl x 300 ="}}) {
        // The field can be assigned only in edit mode. The handler is called directly on the
        // unsaved type, and cancel() drops the change before the next case.
        data->Table1.edit();
        data->Table1Tyyppi->setAsString(t.type);
        QString text;
        slip->QRLabel39Print(text);
        EXPECT_EQ(text, t.text) << t.type;
        data->Table1.cancel();
    }
}

TEST_F(SlipTest, AContestWithoutRowsPrintsNeitherQsoLinesNorTheSummary) {
    contest("VHF-testi");
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 1);
    const rpt::Page& page = pages.pages[0];
    // Without rows the count still prints, as 0 and not as a blank.
    EXPECT_EQ(textAt(page, kTop, 131.2, 25.4), "0");
    EXPECT_EQ(textAt(page, kFirstRow - 6.4, 26.2, 0.9), "stn");
    EXPECT_EQ(textAt(page, kFooterTop, 120.6, 8.4), "signature");
    EXPECT_FALSE(stringsOf(page).contains("QSO-points"));
    EXPECT_EQ(stringsOf(page).last(), "Tuiskuri v 14.02.2001");
}

TEST_F(SlipTest, FortyRowsFillAPageAndTheSummaryOfAHundredAndTwentyTakesAFourth) {
    contest("VHF-testi");
    // 120 rows are exactly three pages of 40, which leaves the third page no room for the summary.
    // The fourth page repeats the header and column captions and holds the summary alone.
    addRows(120);
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 4);
    EXPECT_EQ(textAt(pages.pages[0], kFirstRow + 39 * kRowHeight, 28.7, 0), "OH40A");
    for (int p = 0; p < 3; ++p) {
        const rpt::Page& page = pages.pages[size_t(p)];
        EXPECT_EQ(textAt(page, kTop, 168.2, 0), QString::number(p + 1));
        // Rows run on over the pages: page index 1 starts with OH41A, page index 2 with OH81A.
        EXPECT_EQ(textAt(page, kFirstRow, 28.7, 0), QStringLiteral("OH%1A").arg(40 * p + 1)) << p;
        EXPECT_EQ(textAt(page, kFooterTop, 120.6, 8.4), "signature");
        EXPECT_EQ(stringsOf(page).count("SSB"), 40);
    }
    const rpt::Page& last = pages.pages[3];
    EXPECT_EQ(textAt(last, kTop, 25.4, 6.4), "VHF-UHF LOG");
    EXPECT_EQ(textAt(last, kTop, 168.2, 0), "4");
    EXPECT_EQ(textAt(last, kFirstRow - 6.4, 26.2, 0.9), "stn");
    EXPECT_EQ(textAt(last, kFirstRow, 55.1, 1.1), "QSO-points");
    EXPECT_EQ(textAt(last, kFooterTop, 120.6, 8.4), "signature");
    EXPECT_FALSE(stringsOf(last).contains("SSB"));
}

TEST_F(SlipTest, TheNumberOfQsosIsTheRowsThatPrint) {
    contest("VHF-testi");
    addRows(5);
    data->Table2.refresh();
    // Of the QSO numbers 1 to 5 the filter keeps 1, 3 and 5, so the count in the header must be 3
    // although the contest holds five rows.
    data->Table2.setFilterCallback(
        [](tbl::Table& t) { return t.field("Kusonumero").asInteger() % 2 == 1; });
    data->Table2.setFiltered(true);
    const rpt::Page page = rpt::render(slip->report()).pages[0];
    EXPECT_EQ(textAt(page, kTop, 131.2, 25.4), "3");
    EXPECT_EQ(stringsOf(page).count("SSB"), 3);
    data->restoreNormalView();
}

}  // namespace
