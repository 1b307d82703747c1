// The award application on a working directory's tables: the filled-in form, one line per
// square or call sign with the group's first QSO, the distance points and their total, and the
// footer's warning of too few squares.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <memory>
#include <ostream>

#include "db/kisadata.h"
#include "db/qso_selection.h"
#include "platform/report/render.h"
#include "reports/awardianomus.h"
#include "reports/jpeg_picture.h"
#include "workdir.h"

// Fills the tables of a fresh working directory, renders the award form into pages of placed
// items, and looks up texts by their exact position on the page. The fixture inserts rows by SQL
// and refreshes the data module's tables, render() selects the award's QSOs, and textAt(), line()
// and linesOn() read the result. Expected places are band offsets added to the margins, so a moved
// band or column fails the tests. PrintTo stands outside the unnamed namespace because gtest looks
// it up beside QString, in the global one.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using awards::Award;

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The page's margins and the bands' places: the lines begin under the title and the column
// header, the footer stands at the page's bottom margin.
constexpr double kLeft = 12.2, kTop = 7.2;
// Title band and column header together give 7.2 + 94.7 + 8.5 = 110.4. This holds for the first
// page only; the second page has no title, and its lines begin at kTop + 8.5.
constexpr double kFirstLine = kTop + 94.7 + 8.5;
constexpr double kLineHeight = 6.3;
// This is 263.1, which leaves 152.7 below kFirstLine, room for 24 lines of 6.3.
constexpr double kFooterTop = 297 - 8.5 - 25.4;

const QString kWarning = u("EI RIITTÄVÄSTI RUUTUJA AWARDIA VARTEN!");

// Tests fill this by position, so the order of the fields matters: call, card state, locator,
// distance, band, contest. The defaults let a test name only what it is about.
struct Qso {
    QString call, qsl, qra;
    double qrb = 100;
    double band = 144;
    int contest = 2;
};

// A data module on a fresh working directory with the station filled in and two contests, and
// the award application on it.
class AwardApplication : public ::testing::Test {
  protected:
    void SetUp() override {
        data = std::make_unique<TKisadata>(dir.path());
        // The station's row is edited through the data module's table, and post() must come before
        // any report reads it.
        tbl::Table& station = data->Table3;
        station.edit();
        for (const auto& [name, value] :
             {std::pair{"Oprc", "OH2XYZ"}, std::pair{"Operaattori", "Matti Meikäläinen"},
              std::pair{"Lahiosoite", "Mäkitie 3"}, std::pair{"Pn", "40100"},
              std::pair{"Kotip", "Jyväskylä"}}) {
            station.field(name).setAsString(u(value));
        }
        station.post();
        tbl::Statement contest(data->db,
                               "INSERT INTO kisa (Kisanumero, Pvm, Kisanimi, Tyyppi, Mode) VALUES "
                               "(?1, '2001-06-03', 'VHF-testi', 'VHF-testi', 'SSB')");
        // One prepared statement serves both contests; reset() makes it ready to run again with
        // the next number.
        for (const double number : {2.0, 3.0}) {
            contest.bind(1, number);
            contest.step();
            contest.reset();
        }
        // The contests went in by SQL, past Table1, so it is refreshed before the form is attached
        // to the data.
        data->Table1.refresh();
        form.attachData(*data);
        // A fixed clock makes the footer's date predictable: 4.6.2001.
        form.report().now = [] { return QDateTime(QDate(2001, 6, 4), QTime(12, 0)); };
    }

    // The QSOs written into the file in this order, numbered from 1 in their contest.
    void add(const std::vector<Qso>& qsos) {
        tbl::Statement insert(data->db,
                              "INSERT INTO kisarivi.kisarivi (Kisanumero, Kusonumero, Kutsu, Pvm, "
                              "Utc, Mode, Band, Qra, Qrb, Qsl, Muoto) VALUES (?1, ?2, ?3, "
                              "'2001-06-03', '09:05:00.000', 'SSB', ?4, ?5, ?6, ?7, 'Tropo')");
        // All rows go in as one transaction, which is committed before Table2 is refreshed to show
        // them.
        tbl::Transaction filling(data->db);
        for (const Qso& q : qsos) {
            insert.bind(1, double(q.contest));
            // A contest's counter starts from 0 when first used, so its first QSO gets number 1.
            // The counters run on over several add() calls in a test, even after the rows are
            // deleted.
            insert.bind(2, double(++numbers_[q.contest]));
            insert.bind(3, q.call);
            insert.bind(4, q.band);
            // An empty locator is stored as NULL, not as an empty text.
            insert.bind(5, q.qra.isEmpty() ? QVariant() : QVariant(q.qra));
            insert.bind(6, q.qrb);
            insert.bind(7, q.qsl);
            insert.step();
            insert.reset();
        }
        filling.commit();
        data->Table2.refresh();
    }
    // `count` received QSOs in squares of their own on the band: KP00AA, KP01AA, ...
    void addSquares(int count, double band, const QString& qsl = "S") {
        std::vector<Qso> qsos;
        // For i = 7 this gives call OH7S in square KP07AA. The number is padded to two digits, so
        // up to 100 QSOs each get a different square.
        for (int i = 0; i < count; ++i) {
            qsos.push_back({QStringLiteral("OH%1S").arg(i), qsl,
                            QStringLiteral("KP%1AA").arg(i, 2, 10, QLatin1Char('0')), 100, band});
        }
        add(qsos);
    }

    // The application rendered as its command renders it: its selection on the QSO table.
    rpt::Pages render(Award award) {
        form.setAward(award);
        // The selection has a name so that it lives until the rendering on the next line is done;
        // an unnamed one would be gone before it.
        const QsoSelection rows(*data, awards::selectionOf(award));
        return rpt::render(form.report());
    }

    WorkDir dir;
    std::unique_ptr<TKisadata> data;
    Tawardianomus form;

  private:
    std::map<int, int> numbers_;
};

std::vector<rpt::PlacedText> textsOf(const rpt::Page& page) {
    std::vector<rpt::PlacedText> texts;
    for (const rpt::Placed& item : page.items) {
        // A page's items are a variant of several kinds; pictures and other kinds are passed over.
        if (const auto* text = std::get_if<rpt::PlacedText>(&item)) texts.push_back(*text);
    }
    return texts;
}

// The text whose box begins at this place of the band at `bandTop`; empty when none.
QString textAt(const rpt::Page& page, double bandTop, double left, double top) {
    for (const rpt::PlacedText& text : textsOf(page)) {
        // Boxes are measured from the page's corner, so the left margin and the band's top are
        // added to the offsets. The small tolerance is there because the places are sums of
        // doubles.
        if (qAbs(text.box.left() - (kLeft + left)) < 1e-6 &&
            qAbs(text.box.top() - (bandTop + top)) < 1e-6) {
            return text.text;
        }
    }
    // A missing text and an empty one look alike to the caller, since QString compares them as
    // equal.
    return {};
}

// The texts of line `n` (from 0) of the first page, from the number to the points.
QStringList line(const rpt::Page& page, int n) {
    QStringList texts;
    // The left edges of number, call, date, mode, band, square, distance and points, in that
    // order; the tests index the returned list by it.
    for (const double left : {6.3, 29.6, 55.0, 76.2, 93.1, 141.8, 154.5, 165.1}) {
        texts << textAt(page, kFirstLine + n * kLineHeight, left, 0);
    }
    return texts;
}

// Counts lines until one has no number at its left edge, measured from the first page's start. The
// footer's warning has the same left edge but does not lie a whole number of lines below the
// first, so it is not counted.
int linesOn(const rpt::Page& page) {
    int n = 0;
    while (!textAt(page, kFirstLine + n * kLineHeight, 6.3, 0).isEmpty()) ++n;
    return n;
}

TEST_F(AwardApplication, TheFormIsFilledInWithTheAwardAndTheStation) {
    // No QSOs are added: the title, the station and the footer must be filled in even without
    // lines.
    const rpt::Page page = render(Award::Vhf144).pages[0];
    struct Case {
        double left, top;
        QString text;
    };
    const Case cases[] = {
        {20.9, 7.1, "AWARD APPLICATION"},
        {39.7, 29.6, u("Award application for ………………………………….. …………………... Page …….  (…....)")},
        {39.7, 36.0,
         u("Award manager …………………………   Please accept my application and send the "
           "award to:")},
        {39.7, 80.4, "Following QSOs and QSLs checked by"},
        {90.5, 28.8, "OHA VHF 144"},
        {169.3, 28.8, "1"},
        {122.2, 41.3, u("Matti Meikäläinen")},
        {122.2, 47.6, "OH2XYZ"},
        {122.2, 54.0, u("Mäkitie 3 40100 Jyväskylä")},
    };
    for (const Case& c : cases) EXPECT_EQ(textAt(page, kTop, c.left, c.top), c.text) << c.left;
    // The sixth and eighth lines are dots after spaces.
    for (const double top : {61.4, 74.1}) {
        const QString dots = textAt(page, kTop, 39.7, top);
        // Only the leading spaces and the start of the dots are checked, not the length of the
        // row.
        EXPECT_TRUE(dots.startsWith("          ") && dots.trimmed().startsWith(u("………"))) << top;
    }
    const auto captions = {std::pair{6.3, "NO."},   std::pair{29.6, "CALL"},
                           std::pair{55.0, "DATE"}, std::pair{76.2, "MODE"},
                           std::pair{93.1, "BAND"}, std::pair{141.8, "REMARKS*"}};
    for (const auto& [left, caption] : captions) {
        EXPECT_EQ(textAt(page, kTop + 94.7, left, 2.1), caption);
    }
    EXPECT_EQ(textAt(page, kFooterTop, 6.3, 6.3),
              "* Remarks like continent, district, country, QTH, points, report received, send, "
              "etc. - Over!");
    EXPECT_EQ(textAt(page, kFooterTop, 6.3, 14.8), "DATE");
    EXPECT_EQ(textAt(page, kFooterTop, 21.2, 14.8), "4.6.2001");

    // The title picture, stretched into its box.
    int pictures = 0;
    for (const rpt::Placed& item : page.items) {
        const auto* picture = std::get_if<rpt::PlacedPicture>(&item);
        if (!picture) continue;
        ++pictures;
        // The box has the size on the page, while the picture inside keeps its own 406 by 737
        // pixels.
        EXPECT_EQ(picture->box, QRectF(kLeft + 2.9, kTop + 29.6, 34.4, 62.4));
        EXPECT_EQ(picture->picture.size(), QSize(406, 737));
    }
    EXPECT_EQ(pictures, 1);
}

TEST_F(AwardApplication, TheSquareAwardsWarnUntilEnoughReceivedSquaresAreListed) {
    struct Case {
        Award award;
        int received;
        QString other;  // the card state of one more QSO in a square of its own
        bool warns;
    };
    // The 144 award needs 15 squares and the 432 award 5. With 14 received, one more card marked
    // SH makes 15 and ends the warning, because it contains S; a card marked only H leaves it at
    // 14.
    const Case cases[] = {
        {Award::Vhf144, 15, "", false},   {Award::Vhf144, 14, "", true},
        {Award::Vhf144, 14, "SH", false}, {Award::Vhf144, 14, "H", true},
        {Award::Uhf432, 5, "", false},    {Award::Uhf432, 4, "", true},
        {Award::Uhf432, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << awards::nameOf(c.award).toStdString() << " "
                                        << c.received << " " << c.other.toStdString());
        // The cases share one fixture, so the rows of the previous case are removed first.
        tbl::Statement(data->db, "DELETE FROM kisarivi.kisarivi").step();
        const double band = c.award == Award::Vhf144 ? 144 : 433;
        // Called for zero squares too: add() with an empty list still refreshes Table2, which
        // drops the rows just deleted.
        addSquares(c.received, band);
        if (!c.other.isEmpty()) add({{"OH9Z", c.other, "KP99ZZ", 100, band}});
        const rpt::Pages pages = render(c.award);
        ASSERT_EQ(pages.count(), 1);
        // The extra QSO counts as one line when its card is SH, since the comparison adds 1 or 0.
        EXPECT_EQ(linesOn(pages.pages[0]), c.received + (c.other == "SH"));
        EXPECT_EQ(textAt(pages.pages[0], kFooterTop, 6.3, 0), c.warns ? kWarning : QString());
        EXPECT_EQ(textAt(pages.pages[0], kFooterTop, 165.1, 0.8), "") << "no points";
    }
}

TEST_F(AwardApplication, ASquareIsOneLineWithItsFirstQsoInLocatorOrderFromEveryLog) {
    // OH1A and OH2B share the square KP14, and OH2B is listed because KP14AB sorts before KP14RA,
    // though it was added later and to another contest. OH4D has no received card, OH5E no locator
    // and OH6F the wrong band, so two lines remain.
    add({{"OH1A", "S", "KP14RA"},
         {"OH2B", "S", "KP14AB", 100, 144, 3},
         {"OH3C", "S", "KP20LE"},
         {"OH4D", "L", "KP10AA"},
         {"OH5E", "S", "", 100},
         {"OH6F", "S", "KP11AA", 100, 433}});
    const rpt::Page page = render(Award::Vhf144).pages[0];
    ASSERT_EQ(linesOn(page), 2);
    EXPECT_EQ(line(page, 0),
              (QStringList{"1", "OH2B", "03.06.2001", "SSB", "144", "KP14AB", "100 km", ""}));
    EXPECT_EQ(line(page, 1).mid(0, 2), (QStringList{"2", "OH3C"}));
}

TEST_F(AwardApplication, OhaVhfListsEachCallWithItsDistancePointsAndTheirTotal) {
    // Only 144 MHz QSOs with a received card count, one for each call, in order of call and not of
    // entry. The distance is rounded to whole kilometres and a tenth of it, cut down, gives the
    // points: 245.6 gives 246 km and 24 points.
    add({{"OH3C", "S", "KP20LE", 55.5},
         {"OH1A", "S", "KP14RA", 245.6},
         {"OH1A", "S", "KP30AA", 400, 144, 3},  // the same station again: no line
         {"OH2B", "SH", "KP11AA", 100.4},
         {"OH4D", "H", "KP12AA", 300},
         {"OH5E", "S", "KP13AA", 500, 433}});
    // The same form is rendered twice to show that its counters start over; a total carried on
    // would read 78 the second time.
    for (int rendering = 1; rendering <= 2; ++rendering) {
        SCOPED_TRACE(rendering);
        const rpt::Page page = render(Award::Distance).pages[0];
        ASSERT_EQ(linesOn(page), 3);
        EXPECT_EQ(line(page, 0), (QStringList{"1", "OH1A", "03.06.2001", "SSB", "144", "KP14RA",
                                              "246 km", ", 24 pts"}));
        EXPECT_EQ(line(page, 1)[0], "2");
        EXPECT_EQ(line(page, 1)[7], ", 10 pts");  // 100.4 km
        EXPECT_EQ(line(page, 2)[7], ", 5 pts");   // 55.5 km: 56
        // 24 + 10 + 5 points.
        EXPECT_EQ(textAt(page, kFooterTop, 165.1, 0.8), "39 pts");
        EXPECT_EQ(textAt(page, kFooterTop, 6.3, 0), "") << "never a warning";
        EXPECT_EQ(textAt(page, kTop, 90.5, 28.8), "OHA VHF");
        // The form keeps its counts after rendering, so a caller can read them without searching
        // the pages.
        EXPECT_EQ(form.lines(), 3);
        EXPECT_EQ(form.points(), 39);
    }
}

// A long application: every page has the column header, and each footer's total is the points
// of the pages so far.
TEST_F(AwardApplication, EachFooterCountsTheLinesAndPointsSoFar) {
    // Forty different calls at 100 km bring 10 points each, 400 in all, and are too many for one
    // page.
    std::vector<Qso> qsos;
    for (int i = 0; i < 40; ++i) {
        qsos.push_back({QStringLiteral("OH%1X").arg(i, 2, 10, QLatin1Char('0')), "S",
                        QStringLiteral("KP%1AA").arg(i, 2, 10, QLatin1Char('0')), 100});
    }
    add(qsos);
    const rpt::Pages pages = render(Award::Distance);
    ASSERT_EQ(pages.count(), 2);
    const int first = linesOn(pages.pages[0]);
    EXPECT_GT(first, 14);
    // The expected total follows from the lines found on the page, so the test does not fix where
    // the page breaks.
    EXPECT_EQ(textAt(pages.pages[0], kFooterTop, 165.1, 0.8),
              QStringLiteral("%1 pts").arg(first * 10));
    EXPECT_EQ(textAt(pages.pages[1], kFooterTop, 165.1, 0.8), "400 pts");
    EXPECT_EQ(textAt(pages.pages[1], kTop, 29.6, 2.1), "CALL");
    // Numbering goes on from the first page and does not start again at 1.
    EXPECT_EQ(textAt(pages.pages[1], kTop + 8.5, 6.3, 0), QString::number(first + 1));
}

TEST_F(AwardApplication, WithoutReceivedCardsTheFormPrintsWithoutLines) {
    add({{"OH1A", "H", "KP14RA"}, {"OH2B", "", "KP15AA"}});
    for (const Award award : {Award::Vhf144, Award::Uhf432, Award::Distance}) {
        const rpt::Pages pages = render(award);
        ASSERT_EQ(pages.count(), 1);
        EXPECT_EQ(linesOn(pages.pages[0]), 0);
        EXPECT_EQ(textAt(pages.pages[0], kTop, 20.9, 7.1), "AWARD APPLICATION");
        // The distance award has no required number of squares, so its footer stays without a
        // warning even at zero lines.
        EXPECT_EQ(textAt(pages.pages[0], kFooterTop, 6.3, 0),
                  award == Award::Distance ? QString() : kWarning);
        EXPECT_EQ(pages.documentName, "Awardianomus " + awards::nameOf(award));
    }
}

TEST(AwardPicture, TheTitlePictureDecodesAndBytesThatAreNoJpegGiveNoPicture) {
    QFile file(TUISKURI_SOURCE_DIR "/reports/pictures/award.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray jpeg = file.readAll();
    const QImage picture = reports::decodeJpeg(jpeg);
    // Asserted, not just expected, because the pixels read below must lie inside the picture.
    ASSERT_EQ(picture.size(), QSize(406, 737));
    // A dark pixel near the top and a light one near the bottom would catch a picture decoded
    // upside down or left blank.
    EXPECT_LT(qGray(picture.pixel(200, 5)), 80) << "the evening sky";
    EXPECT_GT(qGray(picture.pixel(200, 730)), 180) << "the snow";

    EXPECT_TRUE(reports::decodeJpeg({}).isNull());
    EXPECT_TRUE(reports::decodeJpeg("not a picture at all").isNull());
    // Writing to this copy detaches it, so jpeg itself stays whole for the truncation check below.
    QByteArray broken = jpeg;
    broken[0] = 0;  // no start of image
    EXPECT_TRUE(reports::decodeJpeg(broken).isNull());
    EXPECT_TRUE(reports::decodeJpeg(jpeg.left(100)).isNull()) << "the header cut short";
}

}  // namespace
