/*
 * Turns rendered pages, measured in millimetres, into painter calls. writePdf sets up a PDF writer
 * and hands it to paintPages, which opens a painter on the device, works out its scale and calls
 * paintPage for each sheet. There PagePainter is applied to the items in their stored order, so
 * later ones cover earlier ones.
 */
#include "platform/report/paint.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <optional>

#include "platform/report/text_metrics.h"

namespace rpt {

namespace {

double penWidthMm(Pen pen) {
    return pen == Pen::Thick ? 0.5 : 0.2;
}

QRectF scaled(const QRectF& box, double s) {
    return {box.x() * s, box.y() * s, box.width() * s, box.height() * s};
}

Qt::Alignment alignmentOf(Align align) {
    switch (align) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Draws the placed items of one page; the font changes only when the next text's does.
class PagePainter {
  public:
    PagePainter(QPainter& painter, double pixelsPerMm)
        : p_(painter), s_(pixelsPerMm), dpi_(painter.device()->logicalDpiY()) {}

    void operator()(const PlacedText& t) {
        // The font is set before the save below; otherwise restore would bring back the old font
        // while font_ already named the new one, and the next text in that font would be drawn
        // wrongly.
        if (font_ != t.font) {
            font_ = t.font;
            p_.setFont(deviceFont(t.font, s_, dpi_));
        }
        p_.setPen(Qt::black);
        if (t.clip) {
            p_.save();
            p_.setClipRect(scaled(*t.clip, s_));
        }
        const Qt::Alignment flags = alignmentOf(t.align) | Qt::AlignTop;
        // TextDontClip lets letters run past their box, so only t.clip cuts them off.
        p_.drawText(scaled(t.box, s_), int(flags) | Qt::TextDontClip | Qt::TextSingleLine, t.text);
        if (t.clip) p_.restore();
    }
    void operator()(const PlacedLine& l) {
        p_.setPen(pen(l.pen));
        p_.drawLine(QLineF(l.line.p1() * s_, l.line.p2() * s_));
    }
    void operator()(const PlacedRectangle& r) {
        p_.setPen(pen(r.pen));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(scaled(r.box, s_));
    }
    void operator()(const PlacedPicture& picture) {
        p_.drawImage(scaled(picture.box, s_), picture.picture);
    }

  private:
    // At least a device pixel wide, so that a small zoom still shows every rule.
    QPen pen(Pen which) const {
        // At 3 pixels per millimetre a thin rule would be 0.6 pixels wide and is raised to 1; at
        // 300 dpi it is about 2.4.
        QPen pen(Qt::black, std::max(penWidthMm(which) * s_, 1.0));
        // Qt's default square cap would lengthen a line by half the pen's width at both ends.
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    QPainter& p_;
    double s_;
    int dpi_;
    std::optional<Font> font_;
};

}  // namespace

void paintPage(QPainter& painter, const Page& page, double pixelsPerMm) {
    painter.save();
    PagePainter draw(painter, pixelsPerMm);
    // The same `draw` visits all the items, so its remembered font carries over from one text to
    // the next.
    for (const Placed& item : page.items) std::visit(draw, item);
    painter.restore();
}

bool paintPages(const Pages& pages, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // An inch is 25.4 mm, so 300 dpi gives about 11.8 pixels per millimetre, used in both
    // directions.
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        // begin has already opened the first sheet, so a new one is asked for only from the second
        // page on.
        if (i > 0 && !device.newPage()) return false;
        paintPage(painter, pages.pages[i], pixelsPerMm);
    }
    return painter.end();
}

bool writePdf(const Pages& pages, QIODevice& out) {
    QPdfWriter writer(&out);
    writer.setTitle(pages.documentName);
    writer.setCreator(QStringLiteral("Tuiskuri"));
    writer.setPageSize(QPageSize(pages.paper, QPageSize::Millimeter));
    // Without margins the painter's origin is the paper's corner, from which the items are
    // measured. The page is set up before painting starts, so that it applies to the first sheet
    // too.
    writer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    return paintPages(pages, writer);
}

}  // namespace rpt
