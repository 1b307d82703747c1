/*
 * Lays out an award application as report bands and fills it in while the report is rendered. The
 * constructor sets up the page, and attachData() then builds the bands on the data module's
 * tables. Fixed texts and fields are placed once; texts that depend on the award or on the running
 * counts come from handlers called at print time. Those handlers share award_, lines_ and points_:
 * the line's handlers count up, the footer's read the counts, and awardianomusBeforePrint() clears
 * them for each rendering.
 */
#include "reports/awardianomus.h"

#include <QFile>

#include "db/kisadata.h"
#include "reports/jpeg_picture.h"

Tawardianomus* awardianomus = nullptr;

// The picture is compiled into a static library: naming its initialiser keeps the linker from
// leaving it out. (The initialiser is named outside every namespace.)
static QImage titlePicture() {
    Q_INIT_RESOURCE(award_picture);
    QFile file(QStringLiteral(":/reports/award.jpg"));
    // Without the resource the picture is a null image, and the rest of the form is laid out all
    // the same.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return reports::decodeJpeg(file.readAll());
}

namespace {

using rpt::Align;
using rpt::Band;

constexpr rpt::Font kHeading{.points = 40, .bold = true};
constexpr rpt::Font kForm{.points = 10};
constexpr rpt::Font kFormBold{.points = 10, .bold = true};
constexpr rpt::Font kValue{.points = 8, .bold = true};

// The printed form's lines at the right of the picture, as the paper form has them: a line of
// spaces before the dots of the sixth and eighth, which continue the line above them and end
// where it ends (at 10 point, 70 and 72 spaces).
struct FormLine {
    int spaces;
    const char16_t* text;
};
const FormLine kFormLines[] = {
    {0, u"Award application for ………………………………….. …………………... Page …….  (…....)"},
    {0, u"Award manager …………………………   Please accept my application and send the award to:"},
    {0, u" ……………………………………………   Name ………………………………………………….."},
    {0, u"..…………………………………………..   Call  …………………………………………………….."},
    {0, u" ……………………………………………  Address  ……………………………………………….."},
    {70, u"………………………………………………………"},
    {0, u"Enclose ………………………………………    …………………………………………………….."},
    {72, u"…………………………………………………….."},
    {0, u"Following QSOs and QSLs checked by"},
    {0, u" ……………………………….…….. OH……        ……………………………………….. OH……"},
};
// The top of each entry of kFormLines, paired by index in layTitle(), so both arrays must keep the
// same length and order.
constexpr double kFormLineTops[] = {29.6, 36.0, 42.3, 48.7, 55.0, 61.4, 67.7, 74.1, 80.4, 86.8};

const tbl::Field& stationField(const TKisadata& data, const char* name) {
    return data.Table3.field(QLatin1String(name));
}

}  // namespace

Tawardianomus::Tawardianomus() {
    setObjectName(QStringLiteral("awardianomus"));
    report_.page.margins = {.top = 7.2, .bottom = 8.5, .left = 12.2, .right = 8.8};
    report_.page.columns = 1;
    report_.printIfEmpty = true;
    report_.pageFooterOnLastPage = true;
    // The lambda holds `this`, so the report must not be rendered after the form is gone.
    report_.beforePrint = [this](rpt::Report&) { awardianomusBeforePrint(); };
    picture_ = titlePicture();
}

// To be called once, since layLine() adds a group each time. setAward() comes last because it sets
// the key of the group that layLine() has just made.
void Tawardianomus::attachData(TKisadata& data) {
    data_ = &data;
    report_.data = &data.Table2;
    layTitle();
    layColumnHeader();
    layLine();
    layPageFooter();
    setAward(award_);
}

void Tawardianomus::setAward(awards::Award award) {
    award_ = award;
    report_.documentName = QStringLiteral("Awardianomus ") + awards::nameOf(award);
    // Before attachData() there is no group to key: the award is only remembered, and attachData()
    // passes it in again.
    if (!data_) return;
    const awards::Grouping grouping = awards::groupingOf(award);
    // Only the group's key changes with the award; the bands stay as laid out, and their handlers
    // look at award_ when they print.
    report_.groups.front().value = {&data_->Table2.field(grouping.field), grouping.length};
}

void Tawardianomus::layTitle() {
    Band& band = report_.title;
    band.height = 94.7;
    band.text({20.9, 7.1}, QStringLiteral("AWARD APPLICATION")).withFont(kHeading);
    band.picture({2.9, 29.6, 34.4, 62.4}, picture_);
    // Index 5, for example, puts 70 spaces before its dots at the top 61.4.
    for (size_t i = 0; i < std::size(kFormLines); ++i) {
        const FormLine& line = kFormLines[i];
        band.text({39.7, kFormLineTops[i]},
                  QString(line.spaces, QLatin1Char(' ')) + QString::fromUtf16(line.text))
            .withFont(kForm);
    }
    // Laid out empty and filled at print time, so that an award set after the layout still shows
    // its own name.
    band.text({90.5, 28.8}, {}).withFont(kValue).printing([this](QString& text) {
        text = awards::nameOf(award_);
    });
    band.system({169.3, 28.8}, rpt::SystemValue::PageNumber)
        .aligned(6.6, Align::Centre)
        .withFont(kValue);
    band.field({122.2, 41.3}, stationField(*data_, "Operaattori")).withFont(kValue);
    band.field({122.2, 47.6}, stationField(*data_, "Oprc")).withFont(kValue);
    // The address is joined from three fields, which a single field element could not print.
    band.text({122.2, 54.0}, {}).withFont(kValue).printing([this](QString& text) {
        addressPrint(text);
    });
}

void Tawardianomus::layColumnHeader() {
    Band& band = report_.columnHeader;
    band.height = 8.5;
    band.rectangle({4.2, 0.8, 180.2, 6.6});
    for (const auto& [left, caption] :
         {std::pair{6.3, "NO."}, std::pair{29.6, "CALL"}, std::pair{55.0, "DATE"},
          std::pair{76.2, "MODE"}, std::pair{93.1, "BAND"}, std::pair{141.8, "REMARKS*"}}) {
        band.text({left, 2.1}, QString::fromLatin1(caption)).withFont(kFormBold);
    }
}

// The line of a group, printed with the group's first row; there is no band per row.
void Tawardianomus::layLine() {
    // The report's first group, which setAward() reaches as groups.front(). The reference is used
    // only while this method adds the elements.
    Band& band = report_.groups.emplace_back().band;
    band.height = 6.3;
    const TKisadata& data = *data_;
    band.text({6.3, 0}, {}).withFont(kValue).printing([this](QString& text) {
        QRLabel25Print(text);
    });
    band.field({29.6, 0}, *data.Table2Kutsu).withFont(kValue);
    band.field({55.0, 0}, *data.Table2Pvm, QStringLiteral("dd.mm.yyyy")).withFont(kValue);
    band.field({76.2, 0}, *data.Table2Mode).withFont(kValue);
    band.field({93.1, 0}, *data.Table2Band).withFont(kValue);
    band.field({141.8, 0}, *data.Table2Qra).withFont(kValue);
    band.field({154.5, 0}, *data.Table2Qrb, QStringLiteral("0 km")).withFont(kValue);
    band.text({165.1, 0}, {}).withFont(kValue).printing([this](QString& text) {
        QRLabel27Print(text);
    });
}

void Tawardianomus::layPageFooter() {
    Band& band = report_.pageFooter;
    band.height = 25.4;
    band.text({6.3, 0.0}, {}).withFont(kFormBold).printing([this](QString& text) {
        QRLabel26Print(text);
    });
    band.text({165.1, 0.8}, {}).withFont(kFormBold).printing([this](QString& text) {
        QRLabel28Print(text);
    });
    band.text({6.3, 6.3}, QStringLiteral("* Remarks like continent, district, country, QTH, "
                                         "points, report received, send, etc. - Over!"))
        .withFont(kForm);
    band.text({6.3, 14.8}, QStringLiteral("DATE")).withFont(kForm);
    band.system({21.2, 14.8}, rpt::SystemValue::Date).withFont(kForm);
    band.text({69.8, 14.8}, QStringLiteral("……………………………………………………….")).withFont(kForm);
}

void Tawardianomus::awardianomusBeforePrint() {
    // The preview, the printer and the PDF each render the report anew. Without this reset, a
    // second rendering of 12 lines would start its numbers at 13.
    lines_ = 0;
    points_ = 0;
}

// Counted as the line is placed, so that a footer at a page break counts the lines above it.
void Tawardianomus::QRLabel25Print(QString& text) {
    ++lines_;
    text = QString::number(lines_);
}

void Tawardianomus::QRLabel27Print(QString& text) {
    // An award without distance points leaves the text empty and points_ at 0.
    if (!awards::scoresDistance(award_)) {
        text.clear();
        return;
    }
    const int points = awards::distancePoints(data_->Table2Qrb->asFloat());
    // The total adds the same whole number that the line shows, so lines of 3 and 5 points give "8
    // pts" in the footer.
    points_ += points;
    text = QStringLiteral(", %1 pts").arg(points);
}

void Tawardianomus::QRLabel28Print(QString& text) const {
    // The sum so far: on a footer before the last page it covers the lines printed up to there.
    text = awards::scoresDistance(award_) ? QStringLiteral("%1 pts").arg(points_) : QString();
}

void Tawardianomus::QRLabel26Print(QString& text) const {
    // Depends on lines_ having been counted by QRLabel25Print() for the lines above the footer.
    text = awards::warningAfter(award_, lines_);
}

void Tawardianomus::addressPrint(QString& text) const {
    // Both spaces are put in whatever the fields hold, so an empty postcode leaves two spaces
    // between street and town.
    text = stationField(*data_, "Lahiosoite").asString() + QLatin1Char(' ') +
           stationField(*data_, "Pn").asString() + QLatin1Char(' ') +
           stationField(*data_, "Kotip").asString();
}
