#pragma once

#include <QScrollArea>
#include <QSize>

#include "platform/report/pages.h"

// The preview pane `esikkuna`: one rendered report, one page of it shown at a zoom. Requests out
// of range are ignored, so the page and the zoom never leave their ranges.
class PreviewPane : public QScrollArea {
  public:
    static constexpr int kMinZoom = 2, kMaxZoom = 2000;

    explicit PreviewPane(QWidget* parent);

    // Replaces the report shown; shows its page 1 at the current zoom.
    void setPages(rpt::Pages pages);
    const rpt::Pages& pages() const { return pages_; }
    int pageCount() const { return pages_.count(); }
    int pageNumber() const { return page_; }
    int zoom() const { return zoom_; }

    void showPage(int number);  // ignored below 1 and above the page count
    void setZoom(int percent);  // a percentage of the page's natural size; ignored outside 2..2000
    // The zoom at which the whole page fits: the smaller of 95 x width / page width and
    // 95 x height / page height of the pane, each rounded, the page's sizes at zoom 100.
    void fitPage();

    // The page's natural size: the paper at the screen's resolution.
    QSize pageSizeAtFullZoom() const;

  private:
    void resizeSheet();

    rpt::Pages pages_;
    int page_ = 1;
    int zoom_ = 149;
    QWidget* sheet_;
};
