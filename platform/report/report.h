#pragma once

#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <deque>
#include <functional>

namespace tbl {
class Field;
class Table;
}  // namespace tbl

// A banded report: page setup in millimetres, bands of elements, and the table whose rows it
// prints. render() (render.h) turns it into pages; the preview draws them, a printer prints them
// and a PDF writer saves them.
namespace rpt {

struct Margins {
    double top = 0, bottom = 0, left = 0, right = 0;
};

// The paper, its margins and the columns of the bands that repeat per row, all in millimetres.
struct PageSetup {
    QSizeF paper{210.0, 297.0};  // A4 portrait
    Margins margins;
    int columns = 1;
    double columnSpacing = 0;

    double printWidth() const { return paper.width() - margins.left - margins.right; }
    double columnWidth() const;
};

// Texts are set in the report font (the layouts' Arial) at this size and style.
struct Font {
    double points = 8;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class Align { Left, Centre, Right };
enum class Pen { Thin, Thick };
// Values that the report itself knows while it renders.
enum class SystemValue {
    PageNumber,
    DetailCount,  // detail bands printed so far, this one included
    Date,         // the current date, d.M.yyyy
    DateTime,     // the current date and time, d.M.yyyy H:mm:ss
};

// Called with the text an element is about to print; may replace it or empty it (an empty text
// prints nothing).
using OnPrint = std::function<void(QString& text)>;

// One thing drawn in a band. The box is in millimetres from the band's top left corner.
struct Element {
    enum class Kind { Text, Field, System, Rectangle, HorizontalRule, VerticalRule, Picture };

    // A text's box as given by the layout: zero width makes it as wide as its text, zero
    // height as high as its lines.
    Element& aligned(double width, Align how);
    // Word wrap in a fixed box: lines beyond the box's height (when it has one) are cut off.
    Element& wrapped(QSizeF size);
    Element& withFont(Font f);
    Element& printing(OnPrint callback);

    Kind kind = Kind::Text;
    QRectF box;
    QString text;                       // Text: the text
    const tbl::Field* field = nullptr;  // Field: the current record's value of this field
    // Field: a display mask in place of the field's own format: "dd.mm" is the day and month of
    // a date, "hhmm" the hours and minutes of a time, "0 km" a whole number with its unit.
    QString mask;
    SystemValue system = SystemValue::PageNumber;
    Font font;
    Align align = Align::Left;
    bool wordWrap = false;
    Pen pen = Pen::Thin;
    QImage picture;  // stretched into the box
    OnPrint onPrint;
};

// A band: a strip of the page as wide as the print area (or as one column), with its elements.
class Band {
  public:
    // Whether this band prints this time; may also change the band (its height, its elements).
    using BeforePrint = std::function<bool(Band&)>;

    Element& text(QPointF at, const QString& text);
    Element& field(QPointF at, const tbl::Field& field, const QString& mask = {});
    Element& system(QPointF at, SystemValue value);
    Element& rectangle(const QRectF& box, Pen pen = Pen::Thin);
    // A rule through the middle of its box: horizontal across its width, vertical down its
    // height. A box of no height (or width) puts the rule on its top (or left) edge.
    Element& horizontalRule(const QRectF& box, Pen pen = Pen::Thin);
    Element& verticalRule(const QRectF& box, Pen pen = Pen::Thin);
    Element& picture(const QRectF& box, const QImage& image);

    // A band of no height and no elements is not part of the report.
    bool present() const { return height > 0 || !elements.empty(); }

    double height = 0;
    BeforePrint beforePrint;
    std::deque<Element> elements;  // a deque: a layout keeps references to its elements

  private:
    Element& add(Element::Kind kind, const QRectF& box);
};

// What a group header compares between rows: a field's text, or its first `length` characters.
struct GroupValue {
    const tbl::Field* field = nullptr;
    int length = 0;  // 0: the whole text
    QString current() const;
};

// A band printed before the first row and before each row whose group value differs from the
// previous row's; an outer group's change prints the inner groups' headers too.
struct GroupHeader {
    GroupValue value;
    Band band;
};

// What a callback may read while the report renders.
struct Progress {
    int page = 0;
    int detailCount = 0;
    int rows = 0;  // rows of the data source that this rendering prints
};

class Report {
  public:
    // The document's name: of a print job and in a PDF file's properties.
    QString documentName;
    PageSetup page;
    // Off: a data source without rows prints no group header, detail or summary.
    bool printIfEmpty = false;
    // The rows: the table as it stands (its link, order and filter), walked from its first row
    // to its last and left on the row it was on.
    tbl::Table* data = nullptr;

    Band title;       // once, at the top of the first page, under the page header
    Band pageHeader;  // at the top of every page
    bool pageHeaderOnFirstPage = true;
    Band columnHeader;               // at the top of every column
    std::deque<GroupHeader> groups;  // outermost first
    Band detail;                     // once per row
    Band summary;                    // once, after the last row
    Band pageFooter;                 // at the bottom of every page
    bool pageFooterOnLastPage = true;

    // Before each rendering: may change the page setup, the columns and the bands.
    std::function<void(Report&)> beforePrint;
    // The clock of the date values.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    const Progress& progress() const { return progress_; }

  private:
    friend class Renderer;
    Progress progress_;
};

}  // namespace rpt
