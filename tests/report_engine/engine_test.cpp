/*
 * Renders small reports over the fixture's table and checks which texts, lines, rectangles and
 * pictures land on which page, and where. Each test sets margins and band heights so that the
 * expected positions follow by plain addition in millimetres from the top left corner of the
 * paper. The bands are set up first, then render walks the rows, and the checks read the resulting
 * pages. Hooks that run during the walk, the state of the table afterwards, the choice of font and
 * the PDF output are covered as well.
 */
#include <QBuffer>

#include "engine_fixture.h"
#include "platform/report/paint.h"
#include "platform/report/text_metrics.h"

using namespace engine_test;
using rpt::Align;
using rpt::Band;
using rpt::GroupHeader;

namespace {

// A4 with margins top 10, bottom 10, left 20, right 10; a page header 20 high, a footer 17
// high and details 10 high: the details of a page run from 30 to 270, 24 to a page.
class Paging : public EngineTest {
  protected:
    void SetUp() override {
        // The base comes first because field() below needs the table it opens.
        EngineTest::SetUp();
        report.page.margins = {.top = 10, .bottom = 10, .left = 20, .right = 10};
        report.pageHeader.height = 20;
        report.pageHeader.text({0, 0}, "Otsikko");
        report.detail.height = 10;
        report.detail.field({5, 1}, field("Kutsu"));
        report.pageFooter.height = 17;
        report.pageFooter.text({0, 2}, "Alaosa");
    }
};

// Fifty rows at 24 to a page give 24, 24 and 2. Row 24 starts at 30 + 23 * 10 = 260 and its text,
// 1 lower in the band, at 261; row 25 is back at 31.
TEST_F(Paging, ADetailThatDoesNotFitStartsTheNextPageUnderItsHeader) {
    addRows(50);
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(pages.paper, QSizeF(210, 297));
    EXPECT_EQ(stringsOf(pages.pages[0]).count(), 1 + 24 + 1);
    EXPECT_EQ(stringsOf(pages.pages[2]), QStringList({"Otsikko", "OH49A", "OH50A", "Alaosa"}));

    const rpt::PlacedText first = textOn(pages.pages[0], "OH1A");
    EXPECT_DOUBLE_EQ(first.box.left(), 25);
    EXPECT_DOUBLE_EQ(first.box.top(), 31);
    EXPECT_NEAR(textOn(pages.pages[0], "OH24A").box.top(), 261, 1e-9);
    EXPECT_NEAR(textOn(pages.pages[1], "OH25A").box.top(), 31, 1e-9);
    for (const rpt::Page& page : pages.pages) {
        EXPECT_DOUBLE_EQ(textOn(page, "Otsikko").box.top(), 10);
        // The footer stands at a fixed place, 297 - 10 - 17 = 270, also on the last page with its
        // two rows; its text is 2 lower.
        EXPECT_DOUBLE_EQ(textOn(page, "Alaosa").box.top(), 272);
    }
}

// The first page's details end at 270 in all four cases, so only the header changes the row count:
// (270 - 10) / 10 = 26 without it, 24 with it. Leaving the footer off the last page gives the
// first page no more room.
TEST_F(Paging, PageHeaderOnTheFirstPageAndFooterOnTheLastAsChosen) {
    struct Case {
        bool headerOnFirst, footerOnLast;
        int rowsOnFirstPage;
    };
    addRows(30);
    // Without the header the first page's details begin at the top margin: 26 of them.
    for (const Case c : {Case{true, true, 24}, Case{false, true, 26}, Case{true, false, 24},
                         Case{false, false, 26}}) {
        SCOPED_TRACE(testing::Message() << c.headerOnFirst << c.footerOnLast);
        report.pageHeaderOnFirstPage = c.headerOnFirst;
        report.pageFooterOnLastPage = c.footerOnLast;
        const rpt::Pages pages = render();
        ASSERT_EQ(pages.count(), 2);
        const QStringList first = stringsOf(pages.pages[0]);
        const QStringList last = stringsOf(pages.pages[1]);
        EXPECT_EQ(first.contains("Otsikko"), c.headerOnFirst);
        // The last 1 is the footer of the first page, which prints in each case because that page
        // is not the last.
        EXPECT_EQ(first.count(), c.rowsOnFirstPage + int(c.headerOnFirst) + 1);
        EXPECT_TRUE(last.contains("Otsikko"));
        EXPECT_EQ(last.contains("Alaosa"), c.footerOnLast);
    }
}

// No rows are added here. The summary depends on printIfEmpty, while the group header is missing
// from both expected lists, since no row gives it a value. Title and page bands print either way.
TEST_F(Paging, PrintIfEmptyOffPrintsNoRowBandsOfAnEmptyTable) {
    report.title.height = 15;
    report.title.text({0, 0}, "Raportti");
    report.groups.push_back({.value = {.field = &field("Qra"), .length = 4}, .band = {}});
    report.groups.back().band.height = 6;
    report.groups.back().band.text({0, 0}, "Ryhmä");
    report.summary.height = 10;
    report.summary.text({0, 0}, "Loppu");
    for (const bool printIfEmpty : {false, true}) {
        report.printIfEmpty = printIfEmpty;
        const rpt::Pages pages = render();
        ASSERT_EQ(pages.count(), 1);
        const QStringList expected = printIfEmpty
                                         ? QStringList({"Otsikko", "Raportti", "Loppu", "Alaosa"})
                                         : QStringList({"Otsikko", "Raportti", "Alaosa"});
        EXPECT_EQ(stringsOf(pages.pages[0]), expected) << printIfEmpty;
    }
    // The title goes under the page header, the summary under the title.
    const rpt::Pages pages = render();
    EXPECT_DOUBLE_EQ(textOn(pages.pages[0], "Raportti").box.top(), 30);
    EXPECT_DOUBLE_EQ(textOn(pages.pages[0], "Loppu").box.top(), 45);
}

// After 23 rows the details end at 30 + 230 = 260, and a summary 10 high fills the page exactly to
// 270, which still counts as fitting. One more row takes that space and the summary moves on
// alone, under a new page header.
TEST_F(Paging, ASummaryThatDoesNotFitGoesOnANewPage) {
    addRows(23);
    report.summary.height = 10;
    report.summary.text({0, 0}, "Loppu");
    const rpt::Pages fits = render();
    ASSERT_EQ(fits.count(), 1);
    EXPECT_DOUBLE_EQ(textOn(fits.pages[0], "Loppu").box.top(), 260);

    tbl::Statement(db, "INSERT INTO rivi (Nro, Kutsu) VALUES (24, 'OH24A')").step();
    rows->refresh();
    const rpt::Pages moved = render();
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(stringsOf(moved.pages[1]), QStringList({"Otsikko", "Loppu", "Alaosa"}));
    EXPECT_DOUBLE_EQ(textOn(moved.pages[1], "Loppu").box.top(), 30);
}

// The date is the same in all five rows, so its header repeats only because the square outside it
// changed. Groups are listed from the outermost inwards. KP14 prints again for the last row, as a
// value is compared with the row before and not with all earlier ones.
TEST_F(EngineTest, GroupHeadersPrintWhenTheirValueChangesAndAnOuterChangeRepeatsTheInner) {
    addRows(5, {"KP14RA", "KP14SB", "KP20LE", "KP20AA", "KP14RA"});
    GroupHeader& square = report.groups.emplace_back();
    // Only the first four characters count for a change, so KP14RA followed by KP14SB starts no
    // new group.
    square.value = {.field = &field("Qra"), .length = 4};
    square.band.height = 5;
    // The group's length does not shorten the printed field; this callback cuts KP14RA to KP14.
    square.band.field({0, 0}, field("Qra")).printing([](QString& t) { t.truncate(4); });
    GroupHeader& date = report.groups.emplace_back();
    date.value = {.field = &field("Pvm")};
    date.band.height = 5;
    date.band.field({5, 0}, field("Pvm"));
    report.detail.height = 5;
    report.detail.field({10, 0}, field("Kutsu"));

    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(stringsOf(pages.pages[0]),
              QStringList({"KP14", "3.6.2001", "OH1A", "OH2A", "KP20", "3.6.2001", "OH3A", "OH4A",
                           "KP14", "3.6.2001", "OH5A"}));
    // Four bands of 5 stand above it: square, date and two details. No margin is set, so the count
    // starts at 0.
    EXPECT_DOUBLE_EQ(textOn(pages.pages[0], "KP20").box.top(), 20);
}

// A text emptied by its callback leaves no item on the page, but its band still prints. That is
// why three rows give two texts and three rules.
TEST_F(EngineTest, OnPrintCallbacksReplaceAndEmptyTextsWhileTheRulesStay) {
    addRows(3);
    report.detail.height = 5;
    report.detail.field({0, 0}, field("Kutsu")).printing([](QString& text) {
        if (text == "OH2A") text = "VAIHDETTU";
        if (text == "OH3A") text.clear();
    });
    report.detail.horizontalRule({0, 4, 50, 0});
    const rpt::Pages pages = render();
    EXPECT_EQ(stringsOf(pages.pages[0]), QStringList({"OH1A", "VAIHDETTU"}));
    int rules = 0;
    for (const rpt::Placed& item : pages.pages[0].items) {
        rules += std::holds_alternative<rpt::PlacedLine>(item) ? 1 : 0;
    }
    EXPECT_EQ(rules, 3);
}

// The report's hook runs at the start of each rendering, ahead of the bands. Without its reset the
// second rendering would go on from 3 and print 4 and 6. The margin and height it sets are used in
// the same rendering, in place of the height 5 given below.
TEST_F(EngineTest, BeforePrintChangesTheSetupAndRestartsCountersOnEveryRendering) {
    addRows(3);
    int counter = 0;
    report.beforePrint = [&counter](rpt::Report& r) {
        counter = 0;
        r.page.margins.left = 30;
        r.detail.height = 12;
    };
    report.detail.height = 5;
    report.detail.beforePrint = [&](Band&) {
        ++counter;
        // The counter has already gone up when a row is refused, so the printed numbers are 1 and
        // 3, whereas DetailCount counts only printed details and gives 2.
        return field("Kutsu").asString() != "OH2A";  // this row is left out
    };
    report.detail.text({0, 0}, "#").printing([&counter](QString& t) {
        t = QString::number(counter);
    });
    report.summary.height = 5;
    report.summary.system({0, 0}, rpt::SystemValue::DetailCount);

    for (int rendering = 1; rendering <= 2; ++rendering) {
        const rpt::Pages pages = render();
        EXPECT_EQ(stringsOf(pages.pages[0]), QStringList({"1", "3", "2"})) << rendering;
        EXPECT_DOUBLE_EQ(textOn(pages.pages[0], "1").box.left(), 30);
        // The row left out takes no height: the third row follows the first directly, at the
        // height of 12 set by the hook.
        EXPECT_DOUBLE_EQ(textOn(pages.pages[0], "3").box.top(), 12);
        // Progress counts the rows walked, including the one left out.
        EXPECT_EQ(report.progress().rows, 3);
    }
}

// Details run from 10 to 297 - 10 - 7 = 280, which is 27 rows, leaving 3 for the second page.
// DetailCount continues over the page break, from 27 to 28.
TEST_F(EngineTest, SystemValuesCountPagesAndDetailsAndTellTheDate) {
    addRows(30);
    // A fixed clock makes the date texts predictable; its one-digit hour shows that the default
    // format adds no leading zero.
    report.now = [] { return QDateTime(QDate(2001, 6, 3), QTime(9, 5, 7)); };
    report.page.margins = {.top = 10, .bottom = 10, .left = 10, .right = 10};
    report.detail.height = 10;
    report.detail.system({0, 0}, rpt::SystemValue::DetailCount);
    report.pageFooter.height = 7;
    report.pageFooter.system({0, 0}, rpt::SystemValue::PageNumber);
    report.pageFooter.system({50, 0}, rpt::SystemValue::Date);
    report.pageFooter.system({100, 0}, rpt::SystemValue::DateTime);

    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 2);
    const QStringList first = stringsOf(pages.pages[0]);
    EXPECT_EQ(first.first(), "1");
    // Skipping 26 texts leaves the last detail, 27, followed by the three footer values.
    EXPECT_EQ(first.mid(26), QStringList({"27", "1", "3.6.2001", "3.6.2001 9:05:07"}));
    EXPECT_EQ(stringsOf(pages.pages[1]).mid(2),
              QStringList({"30", "2", "3.6.2001", "3.6.2001 9:05:07"}));
}

// The same letters mean different things by field type: mm is the month in dd.mm, giving 06, and
// the minutes in hhmm, giving 05. The mask 0 rounds 245.6 to 246, and without a mask the number
// keeps its decimals, with a comma.
TEST_F(EngineTest, FieldTextsFollowTheirMask) {
    addRows(1);
    struct Case {
        const char* field;
        const char* mask;
        const char* text;
    };
    for (const Case c :
         {Case{"Pvm", "dd.mm", "03.06"}, Case{"Pvm", "", "3.6.2001"},
          Case{"Pvm", "d.m.yy", "3.6.01"}, Case{"Utc", "hhmm", "0905"},
          Case{"Qrb", "0 km", "246 km"}, Case{"Qrb", "", "245,6"}, Case{"Huom", "dd.mm", ""}}) {
        // A new band for each case; otherwise the fields of earlier cases would print too.
        report.detail = {};
        report.detail.height = 5;
        report.detail.field({0, 0}, field(c.field), c.mask);
        const rpt::Pages pages = render();
        // The null Huom places no text at all, so the expected list is empty and does not hold one
        // empty string.
        const QStringList expected = *c.text ? QStringList{c.text} : QStringList{};
        EXPECT_EQ(stringsOf(pages.pages[0]), expected) << c.field << " " << c.mask;
    }
}

// The same text is wrapped twice at width 30: with height 0, which sets no limit on the lines, and
// with room for exactly two. The second must equal the first two lines of the first.
TEST_F(EngineTest, WordWrapBreaksAtSpacesInsideItsFixedBox) {
    addRows(1);
    const rpt::Font font{.points = 10};
    const double line = rpt::lineHeight(font);
    const QString text = "Yksi kaksi kolme neljä viisi kuusi seitsemän";
    report.detail.height = 30;
    report.detail.text({2, 3}, text).withFont(font).wrapped({30, 0});
    report.detail.text({100, 3}, text).withFont(font).wrapped({30, 2 * line});

    const rpt::Pages pages = render();
    QStringList free, cut;
    for (const rpt::PlacedText& placed : textsOf(pages.pages[0])) {
        QStringList& lines = placed.box.left() < 50 ? free : cut;
        const double left = placed.box.left() < 50 ? 2 : 100;
        EXPECT_DOUBLE_EQ(placed.box.left(), left);
        // The list holds the lines seen so far, so its size is the index of this one; the line is
        // appended only after the checks.
        EXPECT_NEAR(placed.box.top(), 3 + lines.size() * line, 1e-9);
        EXPECT_DOUBLE_EQ(placed.box.width(), 30);
        EXPECT_LE(rpt::textWidth(placed.text, font), 30);
        lines << placed.text;
    }
    EXPECT_GE(free.size(), 3);
    // The space at a break belongs to neither line, so joining with spaces gives the text back.
    EXPECT_EQ(free.join(' '), text);
    EXPECT_EQ(cut, free.mid(0, 2));
    // A word too long for the box stands on its line.
    EXPECT_EQ(rpt::wrappedLines("a Pitkäsanainenmonisanainen b", font, 10),
              QStringList({"a", "Pitkäsanainenmonisanainen", "b"}));
}

// Every expected box is the given one moved by the margins, 19 to the right and 14 down: the
// rectangle at 105.3, 5.8 lands at 124.3, 19.8. It reaches below the band, which is 20 high, and
// still keeps its full height.
TEST_F(EngineTest, ElementsArePlacedFromTheirBandsCorner) {
    addRows(1);
    report.page.margins = {.top = 14, .bottom = 10, .left = 19, .right = 19};
    const QImage picture(4, 4, QImage::Format_RGB32);
    report.detail.height = 20;
    report.detail.rectangle({105.3, 5.8, 66.4, 29.9}, rpt::Pen::Thick);
    report.detail.horizontalRule({4.2, 21.2, 99.7, 2.4});
    report.detail.verticalRule({13.9, 0, 0, 5.5});
    report.detail.picture({2.9, 1.0, 34.4, 62.4}, picture);
    report.detail.field({132.7, 1.1}, field("Kutsu")).aligned(18.5, Align::Right);
    report.detail.text({55.1, 1.1}, "QSO-points").withFont({.points = 22, .bold = true});

    const rpt::Pages pages = render();
    const auto& items = pages.pages[0].items;
    ASSERT_EQ(items.size(), 6u);
    const auto& box = std::get<rpt::PlacedRectangle>(items[0]);
    EXPECT_EQ(box.box, QRectF(124.3, 19.8, 66.4, 29.9));
    EXPECT_EQ(box.pen, rpt::Pen::Thick);
    // A horizontal rule runs through the middle of its box: 14 + 21.2 + 2.4 / 2 = 36.4.
    EXPECT_EQ(std::get<rpt::PlacedLine>(items[1]).line, QLineF(23.2, 36.4, 122.9, 36.4));
    EXPECT_EQ(std::get<rpt::PlacedLine>(items[2]).line, QLineF(32.9, 14, 32.9, 19.5));
    EXPECT_EQ(std::get<rpt::PlacedPicture>(items[3]).box, QRectF(21.9, 15, 34.4, 62.4));
    const auto& points = std::get<rpt::PlacedText>(items[4]);
    EXPECT_EQ(points.text, "OH1A");
    EXPECT_EQ(points.box.topLeft(), QPointF(151.7, 15.1));
    EXPECT_DOUBLE_EQ(points.box.width(), 18.5);
    EXPECT_EQ(points.align, Align::Right);
    const auto& caption = std::get<rpt::PlacedText>(items[5]);
    // With no width given, the box takes the measured size of the text; the field above keeps the
    // 18.5 it was given.
    EXPECT_NEAR(caption.box.width(), rpt::textWidth("QSO-points", caption.font), 1e-9);
    EXPECT_NEAR(caption.box.height(), rpt::lineHeight(caption.font), 1e-9);
    EXPECT_TRUE(caption.font.bold);
}

// Under the column header the details run from 10 + 7 = 17 to 287, 27 rows to a column, so 81 rows
// fill three columns exactly and row 82 needs a second page.
TEST_F(EngineTest, RowsFillAColumnThenTheNextOneFromTheColumnsTop) {
    addRows(81);
    report.page.margins = {.top = 10, .bottom = 10, .left = 20, .right = 10};
    report.page.columns = 3;
    report.page.columnSpacing = 5;
    report.columnHeader.height = 7;
    report.columnHeader.text({0, 0}, "Sarake");
    report.detail.height = 10;
    report.detail.field({1, 0}, field("Kutsu"));

    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(stringsOf(pages.pages[0]).count("Sarake"), 3);
    // Of the 210 width, the margins leave 180 and the two gaps 170, about 56.67 for each column.
    const double column = (180.0 - 10) / 3;
    EXPECT_EQ(textOn(pages.pages[0], "OH27A").box.topLeft(), QPointF(21, 277));
    EXPECT_EQ(textOn(pages.pages[0], "OH28A").box.topLeft(), QPointF(21 + column + 5, 17));
    EXPECT_NEAR(textOn(pages.pages[0], "OH55A").box.left(), 21 + 2 * (column + 5), 1e-9);
    tbl::Statement(db, "INSERT INTO rivi (Nro, Kutsu) VALUES (82, 'OH82A')").step();
    rows->refresh();
    EXPECT_EQ(render().count(), 2);
}

// A clip is set only where a text leaves its column or band. The wrapped box ends at 40 + 50 = 90,
// past the 60 of the column, and the text at 8 is taller than the 2 left below it. The one aligned
// in 59 stays inside.
TEST_F(EngineTest, ATextRunningPastItsColumnIsClippedToTheColumnsPartOfTheBand) {
    addRows(2);
    report.page.margins = {.top = 10, .bottom = 10, .left = 20, .right = 10};
    report.page.columns = 3;  // 60 mm each
    report.title.height = 10;
    report.title.text({150, 0}, "Otsikko ylittää sarakkeet");
    report.detail.height = 10;
    report.detail.field({1, 0}, field("Kutsu"));
    report.detail.text({40, 0}, "Sarakkeen reunan yli").wrapped({50, 10});
    report.detail.text({0, 8}, "Alareunan yli");
    report.detail.text({0, 0}, "Oikealle").aligned(59, rpt::Align::Right);

    // The page is copied, because the pages returned by render end with this statement.
    const rpt::Page page = render().pages[0];
    EXPECT_FALSE(textOn(page, "OH1A").clip);
    EXPECT_FALSE(textOn(page, "Oikealle").clip);
    EXPECT_FALSE(textOn(page, "Otsikko ylittää sarakkeet").clip) << "a band across the page";
    for (const char* text : {"Sarakkeen reunan yli", "Alareunan yli"}) {
        const std::optional<QRectF> clip = textOn(page, text).clip;
        ASSERT_TRUE(clip) << text;
        EXPECT_EQ(*clip, QRectF(20, 20, 60, 10)) << text;  // the first row's band, under the title
    }
}

// Rendering visits all ten rows, yet the table's event and listener each hear of one move, the
// return to row 4. Both are attached after moveToRecNo, so that first move is not counted.
TEST_F(EngineTest, TheWalkLeavesTheTableOnItsRowAndItsWindowsQuiet) {
    addRows(10);
    rows->moveToRecNo(4);
    int scrolls = 0, changes = 0;
    rows->AfterScroll = [&scrolls](tbl::Table&) { ++scrolls; };
    const tbl::Subscription listening =
        rows->addListener([&changes](tbl::Change, int) { ++changes; });
    report.detail.height = 5;
    report.detail.field({0, 0}, field("Kutsu"));
    EXPECT_EQ(stringsOf(render().pages[0]).size(), 10);
    EXPECT_EQ(rows->recNo(), 4);
    EXPECT_EQ(scrolls, 1);  // back on its row
    EXPECT_EQ(changes, 1);
}

// The order of preference decides, not the order in which families are installed. The choice is
// made through a predicate, so the first checks do not depend on the machine; the last one does,
// and needs a suitable font there.
TEST(ReportFont, ArialWhereInstalledOtherwiseLiberationSansOtherwiseASetUpError) {
    const auto only = [](QStringList families) {
        // The list is captured by value, as the parameter is gone by the time the returned
        // predicate is called.
        return [families](const QString& family) { return families.contains(family); };
    };
    EXPECT_EQ(rpt::chooseReportFamily(only({"Arial", "Liberation Sans"})), "Arial");
    EXPECT_EQ(rpt::chooseReportFamily(only({"DejaVu Sans", "Liberation Sans"})), "Liberation Sans");
    EXPECT_EQ(rpt::chooseReportFamily(only({"DejaVu Sans"})), std::nullopt);
    EXPECT_TRUE(rpt::FontMissing().message().contains("fonts-liberation2"));
    // This machine's set-up has one of them.
    EXPECT_NO_THROW(rpt::reportFamily());
}

// With no margins or footer a page holds 29 whole rows of 10 in 297, so 60 rows make pages of 29,
// 29 and 2.
TEST_F(EngineTest, PdfHoldsEveryPageOnA4) {
    addRows(60);
    report.detail.height = 10;
    report.detail.field({0, 0}, field("Kutsu"));
    report.documentName = "Koe";
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(pages.documentName, "Koe");
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(rpt::writePdf(pages, pdf));
    const QByteArray bytes = pdf.data();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // The newline in the pattern keeps the page tree's /Type /Pages entry out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 3);
    EXPECT_EQ(bytes.count("/MediaBox [0 0 595."), 3);  // A4: 595 x 842 points
}

}  // namespace
