#include "reports/tarrat.h"

#include "db/kisadata.h"
#include "db/qsl_labels.h"
#include "reports/esikatselu.h"

TTarrat* Tarrat = nullptr;

namespace {

constexpr rpt::Font kLineFont{.points = 10};
constexpr rpt::Font kCallFont{.points = 11, .bold = true};

// The left edge and width of the text boxes under the first line.
constexpr double kLineLeft = 2.1, kLineWidth = 59.5;
// The label's height on the form; the closing remark's box reaches down to it.
constexpr double kFormLabelHeight = 34.9;

void applySheet(const labels::Sheet& sheet, rpt::Report& report) {
    report.page.margins = {
        .top = sheet.top, .bottom = sheet.bottom, .left = sheet.left, .right = sheet.right};
    report.page.columns = sheet.columns;
    report.detail.height = sheet.labelHeight;
}

}  // namespace

TTarrat::TTarrat(TKisadata& data) : data_(data) {
    setObjectName(QStringLiteral("Tarrat"));
    report_.documentName = QStringLiteral("QSO-tarrat");
    report_.page.columnSpacing = 0;
    report_.printIfEmpty = true;
    report_.data = &data_.Table2;
    applySheet(labels::Sheet{}, report_);
    report_.beforePrint = [this](rpt::Report& report) { TarratBeforePrint(report); };
    layLabel();
}

// Every line in a box that wraps its words, as high as the room down to the next line; the
// closing remark may take two lines.
void TTarrat::layLabel() {
    rpt::Band& band = report_.detail;
    const auto line = [&](double top, double height, void (TTarrat::*handler)(QString&) const) {
        rpt::Element& element =
            band.text({kLineLeft, top}, {}).wrapped({kLineWidth, height}).withFont(kLineFont);
        if (handler) element.printing([this, handler](QString& text) { (this->*handler)(text); });
        return &element;
    };
    band.text({kLineLeft, 1.9}, QStringLiteral("CFM QSO to:"))
        .wrapped({23.5, 8.2 - 1.9})
        .withFont(kLineFont);
    band.text({27.5, 1.6}, {})
        .wrapped({34.1, 8.2 - 1.6})
        .withFont(kCallFont)
        .printing([this](QString& text) { QRLabel1Print(text); });
    line(8.2, 14.6 - 8.2, &TTarrat::QRLabel2Print);
    line(14.6, 20.1 - 14.6, &TTarrat::QRLabel3Print);
    freeText_ = line(20.1, 25.9 - 20.1, nullptr);
    line(25.9, kFormLabelHeight - 25.9, &TTarrat::QRLabel4Print);
}

void TTarrat::setFreeText(const QString& text) {
    freeText_->text = text;
}

void TTarrat::TarratPreview(TEsikatselu& preview, const QsoSelection::Choice& rows) {
    preview.showReport(report_, rows, {});
}

void TTarrat::TarratBeforePrint(rpt::Report& report) const {
    applySheet(labels::sheetOf(data_.Table3), report);
}

void TTarrat::QRLabel1Print(QString& text) const {
    text = data_.Table2Kutsu->asString();
}

void TTarrat::QRLabel2Print(QString& text) const {
    text = labels::dateLine(data_.Table2);
}

void TTarrat::QRLabel3Print(QString& text) const {
    text = labels::bandLine(data_.Table2);
}

void TTarrat::QRLabel4Print(QString& text) const {
    text = data_.Table3.field(QStringLiteral("Firstrf")).asString();
}
