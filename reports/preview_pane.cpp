/*
 * Shows one page of a rendered report on a sheet widget inside a scroll area. The pane holds the
 * pages, the page number and the zoom; the sheet keeps only a reference to the pane and reads them
 * at each paint. A change of pages or zoom therefore resizes and repaints the sheet, while a
 * change of page just repaints it.
 */
#include "reports/preview_pane.h"

#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "platform/report/paint.h"

namespace {

constexpr double kMmPerInch = 25.4;

// The shown page: a white sheet with the page's items, drawn at the pane's zoom.
class Sheet : public QWidget {
  public:
    explicit Sheet(const PreviewPane& pane) : QWidget(nullptr), pane_(pane) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const rpt::Pages& pages = pane_.pages();
        if (pages.pages.empty()) return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // At 96 dpi and zoom 149 this is 96 / 25.4 x 1.49, about 5.63 pixels per millimetre.
        const double pixelsPerMm = logicalDpiX() / kMmPerInch * pane_.zoom() / 100.0;
        rpt::paintPage(painter, pages.pages[size_t(pane_.pageNumber() - 1)], pixelsPerMm);
    }

  private:
    const PreviewPane& pane_;
};

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QScrollArea(parent), sheet_(new Sheet(*this)) {
    setObjectName(QStringLiteral("esikkuna"));
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    // The scroll bars follow the mouse while they are dragged.
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    // A4 until the first report comes: it gives the empty sheet a size and fitPage() a divisor
    // that is not zero.
    pages_.paper = QSizeF(210, 297);
    setWidget(sheet_);
    resizeSheet();
}

void PreviewPane::setPages(rpt::Pages pages) {
    pages_ = std::move(pages);
    page_ = 1;
    resizeSheet();
}

void PreviewPane::showPage(int number) {
    if (number < 1 || number > pageCount()) return;
    page_ = number;
    sheet_->update();
}

void PreviewPane::setZoom(int percent) {
    if (percent < kMinZoom || percent > kMaxZoom) return;
    zoom_ = percent;
    resizeSheet();
}

// For A4 at 96 dpi (794 x 1123) in a pane of 800 x 600, across is 96 and down is 51, so the zoom
// becomes 51. In a pane so small that the result is under kMinZoom, the old zoom stays.
void PreviewPane::fitPage() {
    const QSize page = pageSizeAtFullZoom();
    const int across = int(std::lround(95.0 * width() / page.width()));
    const int down = int(std::lround(95.0 * height() / page.height()));
    setZoom(std::min(across, down));
}

QSize PreviewPane::pageSizeAtFullZoom() const {
    return QSize(int(std::lround(pages_.paper.width() / kMmPerInch * logicalDpiX())),
                 int(std::lround(pages_.paper.height() / kMmPerInch * logicalDpiY())));
}

void PreviewPane::resizeSheet() {
    const QSize full = pageSizeAtFullZoom();
    sheet_->resize(int(std::lround(full.width() * zoom_ / 100.0)),
                   int(std::lround(full.height() * zoom_ / 100.0)));
    sheet_->update();
}
