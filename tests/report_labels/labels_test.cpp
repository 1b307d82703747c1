// The label report on a working directory's tables: where the labels go on the sheets, the
// lines of a label, the geometry read again at every rendering and the text cut at the label's
// edge.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <ostream>

#include "db/kisadata.h"
#include "platform/report/paint.h"
#include "platform/report/render.h"
#include "reports/tarrat.h"
#include "workdir.h"

// Renders the label report into page items and finds the texts on them by the exact millimetre
// corner of their boxes. Tests start from a fresh working directory with one contest, then set the
// sheet geometry and add QSOs in either order, since nothing is laid out before render() is
// called. The pages it returns are searched with textAt and stringAt, whose corners are sums of
// the label's corner and a fixed offset inside it. The clipping test also paints a page into an
// image and counts dark pixels.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A data module on a fresh working directory with the closing remark set, a contest and the
// label report on it.
class LabelSheets : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::make_unique<TKisadata>(dir.path());
        data->Table3.edit();
        data->Table3.field("Firstrf").setAsString("TNX QSO 73");
        data->Table3.post();
        // This record stays the current one, and addQsos takes its Kisanumero for the rows, so the
        // contest has to be posted before any QSO is added.
        data->Table1.append();
        data->Table1Kisanimi->setAsString("VHF-testi");
        data->Table1Tyyppi->setAsString("VHF-testi");
        data->Table1Mode->setAsString("SSB");
        data->Table1.post();
        labels = std::make_unique<TTarrat>(*data);
    }

    // The geometry goes only into the settings table and the report object is not told of it; the
    // next render() has to pick it up. `columns` is a QVariant so that a test can store a null.
    void setSheet(const QVariant& columns, double height, double top, double bottom, double left,
                  double right) {
        data->Table3.edit();
        data->Table3.field("Kolumnit").setValue(columns);
        data->Table3.field("Korkeus").setAsFloat(height);
        data->Table3.field("Ylamarginaali").setAsFloat(top);
        data->Table3.field("Alamarginaali").setAsFloat(bottom);
        data->Table3.field("Vasenmarginaali").setAsFloat(left);
        data->Table3.field("Oikeamarginaali").setAsFloat(right);
        data->Table3.post();
    }

    // QSOs OH1A, OH2A, ... of the current contest written into the file, then read.
    void addQsos(int count, const QString& muoto = "Tropo", const QString& huom = {}) {
        tbl::Statement insert(data->db,
                              "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Kutsu, Pvm, "
                              "Utc, Mode, Rsta, Band, Muoto, Huom) VALUES (?1, ?2, ?3, "
                              "'2001-06-03', '09:05:00.000', 'SSB', '59', 144, ?4, ?5)");
        tbl::Transaction filling(data->db);
        // The same i numbers the QSO and its call, so the label at index n, counted from 0, is
        // expected to show OH(n+1)A.
        for (int i = 1; i <= count; ++i) {
            insert.bind(1, data->Table1Kisanumero->asFloat());
            insert.bind(2, double(i));
            insert.bind(3, QStringLiteral("OH%1A").arg(i));
            insert.bind(4, muoto);
            // No remark is stored as a null, not as an empty string.
            insert.bind(5, huom.isEmpty() ? QVariant() : QVariant(huom));
            insert.step();
            insert.reset();
        }
        filling.commit();
        // The inserts went past Table2, so it has to read the rows again before the report can
        // print them.
        data->Table2.refresh();
    }

    rpt::Pages render() { return rpt::render(labels->report()); }

    // Members are destroyed in reverse order: the report before the data module it refers to, and
    // the module before its directory.
    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    std::unique_ptr<TTarrat> labels;
};

std::vector<rpt::PlacedText> textsOf(const rpt::Page& page) {
    std::vector<rpt::PlacedText> texts;
    for (const rpt::Placed& item : page.items) {
        if (const auto* text = std::get_if<rpt::PlacedText>(&item)) texts.push_back(*text);
    }
    return texts;
}

// The text placed with its box's corner at this point of the page; nullopt when none is.
std::optional<rpt::PlacedText> textAt(const rpt::Page& page, QPointF corner) {
    for (const rpt::PlacedText& text : textsOf(page)) {
        // Corners are sums of fractions such as 205.0 / 3, so they are compared within a millionth
        // of a millimetre. The first match wins.
        if (qAbs(text.box.left() - corner.x()) < 1e-6 && qAbs(text.box.top() - corner.y()) < 1e-6)
            return text;
    }
    return std::nullopt;
}

QString stringAt(const rpt::Page& page, QPointF corner) {
    const std::optional<rpt::PlacedText> text = textAt(page, corner);
    // A missing text gives a null string, which compares equal to "", so a caller cannot tell
    // "nothing here" from an empty text.
    return text ? text->text : QString();
}

TEST_F(LabelSheets, LabelsFillEachColumnDownThenTheNextAndANewSheetAfterTheLast) {
    // The expected figures follow from a 210 x 297 mm sheet. Width is (210 - left - right) /
    // columns, as (210 - 5 - 5) / 4 = 50. Labels in a column are the whole ones that fit: (297 - 5
    // - 10) / 34.9 is 8.08, so 8. At 1 column of 2 labels, 25 QSOs need 13 sheets.
    struct Case {
        int columns;
        double height, top, bottom, left, right;
        double width;
        int perColumn;
        int sheetsFor25;
    };
    const Case cases[] = {
        {3, 37, 0, 0, 0, 0, 70, 8, 2},  // 24 a sheet
        // The settings of a new working directory.
        {3, 34.9, 5, 10, 5, 0, 205.0 / 3, 8, 2},
        {4, 37, 0, 0, 5, 5, 50, 8, 1},  // 32 a sheet
        {1, 100, 20, 20, 30, 30, 150, 2, 13},
    };
    addQsos(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.height);
        setSheet(c.columns, c.height, c.top, c.bottom, c.left, c.right);
        const rpt::Pages pages = render();
        // Fatal on a mismatch, because the loop below indexes the pages by i / perSheet.
        ASSERT_EQ(pages.count(), c.sheetsFor25);
        const int perSheet = c.columns * c.perColumn;
        for (int i = 0; i < 25; ++i) {
            const int onSheet = i % perSheet;
            // Integer division gives the column and the remainder the row. In the first case i = 9
            // is column 1, row 1, corner (70, 37); i = 24 starts again at the corner of the second
            // sheet.
            const QPointF corner(c.left + (onSheet / c.perColumn) * c.width,
                                 c.top + (onSheet % c.perColumn) * c.height);
            const rpt::Page& sheet = pages.pages[size_t(i / perSheet)];
            EXPECT_EQ(stringAt(sheet, corner + QPointF(2.1, 1.9)), "CFM QSO to:") << i;
            EXPECT_EQ(stringAt(sheet, corner + QPointF(27.5, 1.6)),
                      QStringLiteral("OH%1A").arg(i + 1))
                << i;
        }
    }
}

TEST_F(LabelSheets, ALabelHoldsTheCallTheTimeTheBandTheTextAndTheClosingRemark) {
    setSheet(3, 37, 0, 0, 0, 0);
    addQsos(1);
    labels->setFreeText("Kiitos kelistä!");
    // A copy, since a reference into the temporary Pages would dangle after this line.
    const rpt::Page page = render().pages[0];
    const rpt::Font plain{.points = 10}, call{.points = 11, .bold = true};
    struct Line {
        QPointF at;
        QString text;
        rpt::Font font;
    };
    const Line lines[] = {
        {{2.1, 1.9}, "CFM QSO to:", plain},
        {{27.5, 1.6}, "OH1A", call},
        {{2.1, 8.2}, "3.6.2001, 0905UTC", plain},
        {{2.1, 14.6}, "144 MHz Tropo SSB RST 59", plain},
        {{2.1, 20.1}, QString::fromUtf8("Kiitos kelistä!"), plain},
        {{2.1, 25.9}, "TNX QSO 73", plain},
    };
    for (const Line& line : lines) {
        const std::optional<rpt::PlacedText> text = textAt(page, line.at);
        ASSERT_TRUE(text) << line.text.toStdString();
        EXPECT_EQ(text->text, line.text);
        EXPECT_EQ(text->font, line.font) << line.text.toStdString();
        EXPECT_FALSE(text->clip) << "inside a 70 mm label";
    }
    // The lookups above would not notice a surplus text; the count does.
    EXPECT_EQ(textsOf(page).size(), std::size(lines));
}

TEST_F(LabelSheets, ASatelliteQsoNamesItsSatellite) {
    addQsos(1, "Sat", "AO-40");
    // No sheet is set here, so the 5 mm left and top margins of a new working directory are added
    // to the offsets. The satellite takes the place of band, propagation and mode.
    EXPECT_EQ(stringAt(render().pages[0], {5 + 2.1, 5 + 14.6}), "Via AO-40 RST 59");
}

// The boxes wrap their words: the free text's box holds one line, the closing remark's two.
TEST_F(LabelSheets, WordsWrapInTheFixedBoxesOfTheLines) {
    setSheet(3, 37, 0, 0, 0, 0);
    data->Table3.edit();
    data->Table3.field("Firstrf").setAsString("WWWWWWW WWWWWW WWWWW");  // wider than 59.5 mm
    data->Table3.post();
    const QString free = "Kiitos kelista ja mukavasta yhteydesta, toivottavasti kuullaan taas";
    labels->setFreeText(free);
    addQsos(1);
    const rpt::Page page = render().pages[0];

    const std::optional<rpt::PlacedText> remark = textAt(page, {2.1, 25.9});
    ASSERT_TRUE(remark);
    EXPECT_EQ(remark->text, "WWWWWWW WWWWWW");
    // A wrapped line is a placed text of its own, one line height below the first, so the test
    // needs no font metrics.
    EXPECT_EQ(stringAt(page, {2.1, 25.9 + remark->box.height()}), "WWWWW");

    const std::optional<rpt::PlacedText> first = textAt(page, {2.1, 20.1});
    ASSERT_TRUE(first);
    // The added space proves two things: the break fell between words, and some text was left
    // over, as the full text has no space at its end.
    EXPECT_TRUE(free.startsWith(first->text + " ")) << first->text.toStdString();
    EXPECT_EQ(stringAt(page, {2.1, 20.1 + first->box.height()}), "") << "the box holds one line";
}

TEST_F(LabelSheets, ATextPastTheLabelsRightEdgeIsCutThereNotPrintedOnTheNextLabel) {
    setSheet(4, 37, 0, 0, 5, 5);  // labels 50 mm wide, text boxes 59.5 mm
    addQsos(25);                  // the first label of each column: OH1A, OH9A, OH17A, OH25A
    labels->setFreeText("MMMMMMMMMMMMMMMMMMMMMMMM");  // about 55 mm at 10 points
    const rpt::Pages pages = render();
    const rpt::Page& page = pages.pages[0];
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        const double left = 5 + column * 50;
        const std::optional<rpt::PlacedText> free = textAt(page, {left + 2.1, 20.1});
        ASSERT_TRUE(free);
        // Without this the clip below would prove nothing: starting 2.1 mm in, a text of about 55
        // mm ends near left + 57.
        EXPECT_GT(free->box.right(), left + 50) << "the text is wider than its label";
        ASSERT_TRUE(free->clip);
        EXPECT_DOUBLE_EQ(free->clip->left(), left);
        EXPECT_DOUBLE_EQ(free->clip->right(), left + 50);
        EXPECT_DOUBLE_EQ(free->clip->top(), 0);
        EXPECT_DOUBLE_EQ(free->clip->bottom(), 37);
        // The call fits its label.
        EXPECT_FALSE(textAt(page, {left + 27.5, 1.6})->clip);
    }

    // Drawn: the text reaches its label's edge and none of it lies beyond, before the next
    // label's own text begins 2.1 mm further.
    constexpr double kPixelsPerMm = 8;
    QImage sheet(int(210 * kPixelsPerMm), int(297 * kPixelsPerMm), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    rpt::paintPage(painter, page, kPixelsPerMm);
    painter.end();
    // Counts dark pixels in the height of the free text's line, from fromX up to but not including
    // toX, both in mm.
    const auto inked = [&](double fromX, double toX) {
        int dark = 0;
        for (int y = int(20.1 * kPixelsPerMm); y < int(24 * kPixelsPerMm); ++y) {
            for (int x = int(fromX * kPixelsPerMm); x < int(toX * kPixelsPerMm); ++x) {
                dark += qGray(sheet.pixel(x, y)) < 128;
            }
        }
        return dark;
    };
    EXPECT_GT(inked(50, 55), 0);
    // The first label spans 5 to 55 mm. At 8 pixels per mm this strip is columns 440 to 455, from
    // the first pixel past the edge to the last before the next label's text at 57.1 mm.
    EXPECT_EQ(inked(55.05, 57.0), 0);
    EXPECT_GT(inked(57.1, 60), 0);  // the next label's own text
}

TEST_F(LabelSheets, TheGeometryIsReadFromTheSettingsAtEveryRendering) {
    addQsos(3);
    // 297 / 148.5 is exactly 2, so a label that just fits must still be placed; the third QSO then
    // heads the second column. With 99 mm it is third in the first column, at 2 * 99 = 198.
    setSheet(3, 148.5, 0, 0, 0, 0);  // two labels a column
    EXPECT_EQ(stringAt(render().pages[0], {70 + 27.5, 1.6}), "OH3A");
    setSheet(3, 99, 0, 0, 0, 0);  // three
    EXPECT_EQ(stringAt(render().pages[0], {27.5, 198 + 1.6}), "OH3A");

    setSheet(QVariant(), 37, 0, 0, 0, 0);
    try {
        render();
        FAIL() << "rendered without columns";
    } catch (const tbl::EngineError& e) {
        EXPECT_TRUE(e.message().contains("\"Tarroja sivusuunnassa\" on oltava kokonaisluku"))
            << e.message().toStdString();
    }
}

TEST_F(LabelSheets, WithoutRowsAnEmptySheetIsProduced) {
    const rpt::Pages pages = render();
    ASSERT_EQ(pages.count(), 1);
    // Not even the fixed "CFM QSO to:" is printed without a QSO.
    EXPECT_TRUE(pages.pages[0].items.empty());
    EXPECT_EQ(pages.documentName, "QSO-tarrat");
}

}  // namespace
