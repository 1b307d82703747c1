#include "platform/report/render.h"

#include <optional>

#include "platform/report/field_mask.h"
#include "platform/report/text_metrics.h"
#include "platform/table/table.h"
#include "platform/table/text_format.h"

namespace rpt {

namespace {

// Sums of millimetres drift a little: a band that fits to within this fits.
constexpr double kTolerance = 1e-6;

// The data source walked from its first row: its windows rest meanwhile (bound controls
// suspended, no scroll event per row), and it goes back to the row it was on, telling its
// windows once.
class RowWalk {
  public:
    explicit RowWalk(tbl::Table* table) : table_(table) {
        if (!table_) return;
        table_->checkBrowseMode();
        quiet_.emplace(*table_);
        start_ = table_->bookmark();
        scrollEvent_.emplace(table_->AfterScroll);
        table_->first();
    }
    ~RowWalk() {
        if (!table_) return;
        scrollEvent_.reset();
        if (!table_->gotoBookmark(start_)) table_->first();
    }
    RowWalk(const RowWalk&) = delete;
    RowWalk& operator=(const RowWalk&) = delete;

    int rows() const { return table_ ? table_->recordCount() : 0; }
    bool atEnd() const { return !table_ || table_->eof(); }
    void next() { table_->next(); }

  private:
    tbl::Table* table_;
    std::optional<tbl::ControlsDisabled> quiet_;
    std::optional<tbl::Detached<tbl::Table::Event>> scrollEvent_;
    tbl::Bookmark start_;
};

}  // namespace

// Lays the bands out page by page. Bands that repeat per row (column header, group headers,
// detail) go into the current column; title and summary span the print width.
class Renderer {
  public:
    explicit Renderer(Report& report) : r_(report) {}

    Pages run() {
        r_.progress_ = {};
        if (r_.beforePrint) r_.beforePrint(r_);
        reportFamily();
        pages_.documentName = r_.documentName;
        pages_.paper = r_.page.paper;

        RowWalk walk(r_.data);
        r_.progress_.rows = walk.rows();
        startPage();
        printAcross(r_.title);
        beginColumns();
        if (r_.progress_.rows > 0 || r_.printIfEmpty) {
            printRows(walk);
            printAcross(r_.summary);
        }
        finishPage(true);
        return std::move(pages_);
    }

  private:
    void printRows(RowWalk& walk) {
        std::vector<std::optional<QString>> last(r_.groups.size());
        for (; !walk.atEnd(); walk.next()) {
            bool changed = false;
            for (size_t i = 0; i < r_.groups.size(); ++i) {
                GroupHeader& group = r_.groups[i];
                const QString value = group.value.current();
                changed = changed || last[i] != value;
                if (!changed) continue;
                last[i] = value;
                if (wantsPrint(group.band)) printInColumn(group.band);
            }
            if (wantsPrint(r_.detail)) {
                ++r_.progress_.detailCount;
                printInColumn(r_.detail);
            }
        }
    }

    bool wantsPrint(Band& band) {
        if (!band.present()) return false;
        return !band.beforePrint || band.beforePrint(band);
    }

    double bottom() const {
        const double footer = r_.pageFooter.present() ? r_.pageFooter.height : 0;
        return r_.page.paper.height() - r_.page.margins.bottom - footer;
    }
    bool fits(double height) const { return y_ + height <= bottom() + kTolerance; }
    double columnLeft() const {
        return r_.page.margins.left + column_ * (r_.page.columnWidth() + r_.page.columnSpacing);
    }

    void startPage() {
        pages_.pages.emplace_back();
        ++r_.progress_.page;
        y_ = r_.page.margins.top;
        column_ = 0;
        lowest_ = y_;
        const bool header = r_.progress_.page > 1 || r_.pageHeaderOnFirstPage;
        if (header && wantsPrint(r_.pageHeader)) placeBand(r_.pageHeader, r_.page.margins.left);
        lowest_ = y_;
        columnTop_ = y_;
    }

    void finishPage(bool last) {
        Band& footer = r_.pageFooter;
        if ((last && !r_.pageFooterOnLastPage) || !wantsPrint(footer)) return;
        y_ = r_.page.paper.height() - r_.page.margins.bottom - footer.height;
        placeBand(footer, r_.page.margins.left);
    }

    void beginColumns() {
        columnTop_ = y_;
        startColumn();
    }

    void startColumn() {
        columnUsed_ = false;
        if (wantsPrint(r_.columnHeader)) placeBand(r_.columnHeader, columnLeft());
        lowest_ = std::max(lowest_, y_);
    }

    void nextColumn() {
        if (column_ + 1 < std::max(r_.page.columns, 1)) {
            ++column_;
            y_ = columnTop_;
            startColumn();
            return;
        }
        finishPage(false);
        startPage();
        beginColumns();
    }

    // A band that does not fit goes to the next column, unless it is the column's first:
    // a band taller than the page prints where it is rather than on page after page.
    void printInColumn(Band& band) {
        if (!fits(band.height) && columnUsed_) nextColumn();
        clip_ = QRectF(columnLeft(), y_, r_.page.columnWidth(), band.height);
        placeBand(band, columnLeft());
        clip_.reset();
        columnUsed_ = true;
        lowest_ = std::max(lowest_, y_);
    }

    void printAcross(Band& band) {
        if (!wantsPrint(band)) return;
        y_ = lowest_;
        if (!fits(band.height) && y_ > columnTop_ + kTolerance) {
            finishPage(false);
            startPage();
            beginColumns();
        }
        placeBand(band, r_.page.margins.left);
        lowest_ = y_;
    }

    void placeBand(const Band& band, double left) {
        const QPointF origin(left, y_);
        for (const Element& element : band.elements) place(element, origin);
        y_ += band.height;
    }

    void place(const Element& e, QPointF origin) {
        const QRectF box = e.box.translated(origin);
        std::vector<Placed>& items = pages_.pages.back().items;
        switch (e.kind) {
            case Element::Kind::Text:
            case Element::Kind::Field:
            case Element::Kind::System:
                placeText(e, box);
                return;
            case Element::Kind::Rectangle:
                items.push_back(PlacedRectangle{box, e.pen});
                return;
            case Element::Kind::HorizontalRule: {
                const double y = box.top() + box.height() / 2;
                items.push_back(PlacedLine{QLineF(box.left(), y, box.right(), y), e.pen});
                return;
            }
            case Element::Kind::VerticalRule: {
                const double x = box.left() + box.width() / 2;
                items.push_back(PlacedLine{QLineF(x, box.top(), x, box.bottom()), e.pen});
                return;
            }
            case Element::Kind::Picture:
                items.push_back(PlacedPicture{box, e.picture});
                return;
        }
    }

    QString textOf(const Element& e) const {
        switch (e.kind) {
            case Element::Kind::Field:
                return e.field ? fieldText(*e.field, e.mask) : QString();
            case Element::Kind::System:
                return systemText(e.system);
            default:
                return e.text;
        }
    }

    QString systemText(SystemValue value) const {
        switch (value) {
            case SystemValue::PageNumber:
                return QString::number(r_.progress_.page);
            case SystemValue::DetailCount:
                return QString::number(r_.progress_.detailCount);
            case SystemValue::Date:
                return tbl::text::formatDate(r_.now().date());
            case SystemValue::DateTime: {
                const QDateTime now = r_.now();
                return tbl::text::formatDate(now.date()) + QLatin1Char(' ') +
                       tbl::text::formatTime(now.time());
            }
        }
        return {};
    }

    void placeText(const Element& e, QRectF box) {
        QString text = textOf(e);
        if (e.onPrint) e.onPrint(text);
        if (text.isEmpty()) return;
        const double line = lineHeight(e.font);
        std::vector<Placed>& items = pages_.pages.back().items;
        if (!e.wordWrap) {
            if (box.width() <= 0) box.setWidth(textWidth(text, e.font));
            box.setHeight(line);
            items.push_back(PlacedText{box, text, e.font, e.align, clipOf(box, text, e)});
            return;
        }
        const QStringList lines = wrappedLines(text, e.font, box.width());
        for (int i = 0; i < lines.size(); ++i) {
            const QRectF lineBox(box.left(), box.top() + i * line, box.width(), line);
            // The box's first line always prints; the others while they end inside it.
            if (i > 0 && box.height() > 0 && lineBox.bottom() > box.bottom() + kTolerance) break;
            items.push_back(
                PlacedText{lineBox, lines[i], e.font, e.align, clipOf(lineBox, lines[i], e)});
        }
    }

    // The column's part of the band, for a text whose letters do not stay inside it.
    std::optional<QRectF> clipOf(const QRectF& box, const QString& text, const Element& e) const {
        if (!clip_) return std::nullopt;
        const double width = textWidth(text, e.font);
        const double left = e.align == Align::Left    ? box.left()
                            : e.align == Align::Right ? box.right() - width
                                                      : box.center().x() - width / 2;
        const QRectF letters(left, box.top(), width, box.height());
        const QRectF inside = clip_->adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
        if (inside.contains(letters)) return std::nullopt;
        return clip_;
    }

    Report& r_;
    Pages pages_;
    double y_ = 0;          // where the next band goes
    double columnTop_ = 0;  // where this page's columns begin
    double lowest_ = 0;     // the lowest point that any column of this page has reached
    int column_ = 0;
    bool columnUsed_ = false;     // a band of the rows is in the current column
    std::optional<QRectF> clip_;  // the band being placed in a column: its part of the page
};

Pages render(Report& report) {
    return Renderer(report).run();
}

}  // namespace rpt
