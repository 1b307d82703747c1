/*
 * Lays out the worked squares list once, in the constructor, as bands of elements bound to fields
 * of the QSO table, under three nested groups. setChoice then rewrites the title, the date range,
 * the document name and the key length of the square group in that same layout, so it comes before
 * the rendering it is meant for. The text handlers run during rendering and replace a field's
 * text. The square handler reads the flag that setChoice stored, which keeps each heading in step
 * with the grouping.
 */
#include "reports/workitut2.h"

#include "db/kisadata.h"
#include "io/field_text.h"

namespace {

// Both title lines start at 0 and are centred in this width, so their middle falls at 94.6.
constexpr double kCentredWidth = 189.2;
constexpr rpt::Font kHeaderFont{.points = 14, .bold = true};
constexpr rpt::Font kTitleFont{.points = 14};
constexpr rpt::Font kPlainFont{.points = 10};
constexpr rpt::Font kGroupFont{.points = 12, .bold = true};
constexpr rpt::Font kSquareFont{.points = 10, .bold = true};
constexpr int kSquareLength = 4;

const QString kTitle = QStringLiteral("Workitut ruudut");

// The group bands, outermost first.
enum Group { Mode, Date, Square };

}  // namespace

Tworkitut2* workitut2 = nullptr;

// Dereferences the global data module, so that has to exist before this object is made.
Tworkitut2::Tworkitut2() : Tworkitut2(*Kisadata) {}

Tworkitut2::Tworkitut2(TKisadata& data) : data_(data) {
    setObjectName(QStringLiteral("workitut2"));
    report_.documentName = kTitle;
    report_.page.margins = {.top = 10, .bottom = 10, .left = 10, .right = 10};
    report_.page.columns = 1;
    report_.printIfEmpty = true;
    report_.pageHeaderOnFirstPage = true;
    // The report points into the data module, which therefore has to outlive this window.
    report_.data = &data_.Table2;
    // The program's clock, which the tests fix.
    report_.now = [this] { return data_.hooks.now(); };
    // setChoice writes through title_ and dateRange_ and into groups[Square], all of which exist
    // only once these calls are done.
    layPageHeader();
    layGroups();
    layDetail();
}

void Tworkitut2::setChoice(const io::SquareListChoice& choice) {
    title_->text = kTitle + QStringLiteral(" - ") + choice.band + QStringLiteral(" MHz");
    dateRange_->text =
        io::field::date(choice.from) + QStringLiteral(" - ") + io::field::date(choice.to);
    report_.documentName = title_->text;
    bigSquares_ = choice.bigSquares;
    // With length 4, KP20LE and KP20AA share the group KP20; with 0 the key is not shortened and
    // they are separate squares.
    report_.groups[Square].value.length = bigSquares_ ? kSquareLength : 0;
}

void Tworkitut2::layPageHeader() {
    rpt::Band& band = report_.pageHeader;
    band.height = 15.6;
    band.field({2.1, 2.1}, *data_.Table1Call).withFont(kHeaderFont).printing([this](QString& text) {
        QRDBText8Print(text);
    });
    title_ = &band.text({0, 2.1}, kTitle).aligned(kCentredWidth, rpt::Align::Centre);
    title_->withFont(kTitleFont);
    band.system({160.9, 2.1}, rpt::SystemValue::DateTime).withFont(kPlainFont);
    dateRange_ = &band.text({0, 8.5}, {}).aligned(kCentredWidth, rpt::Align::Centre);
    dateRange_->withFont(kPlainFont);
    band.text({160.9, 8.5}, QStringLiteral("Sivu")).withFont(kPlainFont);
    // The width is 188.9 - 176.7 = 12.2, which puts the right edge of the number at 188.9.
    band.system({176.7, 8.5}, rpt::SystemValue::PageNumber)
        .aligned(188.9 - 176.7, rpt::Align::Right)
        .withFont(kPlainFont);
}

void Tworkitut2::layGroups() {
    // The order of the emplace_back calls must match the enum Group, which setChoice uses as
    // index. Each reference is finished with before the next header is added, as adding one may
    // move the earlier ones.
    rpt::GroupHeader& mode = report_.groups.emplace_back();
    mode.value.field = data_.Table2Muoto;
    mode.band.height = 10.6;
    mode.band.field({2.1, 2.1}, *data_.Table2Muoto)
        .withFont(kGroupFont)
        .printing([this](QString& text) { QRDBText1Print(text); });

    rpt::GroupHeader& date = report_.groups.emplace_back();
    date.value.field = data_.Table2Pvm;
    date.band.height = 7.1;
    date.band.field({12.7, 0}, *data_.Table2Pvm).withFont(kGroupFont);

    rpt::GroupHeader& square = report_.groups.emplace_back();
    square.value = {.field = data_.Table2Qra, .length = kSquareLength};
    square.band.height = 6.6;
    square.band.field({12.7, 0}, *data_.Table2Qra)
        .withFont(kSquareFont)
        .printing([this](QString& text) { QRDBText2Print(text); });
    square.band.horizontalRule({12.7, 4.2, 89.2, 0});
}

void Tworkitut2::layDetail() {
    rpt::Band& band = report_.detail;
    band.height = 5.0;
    band.field({21.2, 0}, *data_.Table2Kutsu).withFont(kPlainFont);
    band.field({44.5, 0}, *data_.Table2Mode).withFont(kPlainFont);
    band.field({65.6, 0}, *data_.Table2Utc, QStringLiteral("hhmm")).withFont(kPlainFont);
    // The row shows the locator in full, even when its group heading is cut to four characters.
    band.field({80.4, 0}, *data_.Table2Qra).withFont(kPlainFont);
}

void Tworkitut2::QRDBText1Print(QString& text) const {
    if (text.isEmpty()) text = QStringLiteral("Tropo");
}

void Tworkitut2::QRDBText2Print(QString& text) const {
    text = io::squareOf(text, bigSquares_);
}

void Tworkitut2::QRDBText8Print(QString& text) const {
    // The incoming text is dropped and both fields are read at printing time, giving for example
    // "OH9QZX (KP20LE)".
    text = data_.Table1Call->asString() + QStringLiteral(" (") + data_.Table1Wwl->asString() +
           QLatin1Char(')');
}
