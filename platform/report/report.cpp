/*
 * Builds the content of a report without drawing it. The Band methods append an element to the
 * band's deque and return a reference to it, so a layout can chain the Element setters that size,
 * align or style what it just added. Field elements and group values read from the table's fields,
 * so those fields must outlive the report that points to them.
 */
#include "platform/report/report.h"

#include "platform/table/field.h"

namespace rpt {

// n columns have n - 1 gaps between them: a print width of 190 with 3 columns spaced 5 apart gives
// (190 - 10) / 3 = 60. A column count below 1 counts as 1, which also avoids dividing by zero.
double PageSetup::columnWidth() const {
    const int n = std::max(columns, 1);
    return (printWidth() - (n - 1) * columnSpacing) / n;
}

Element& Element::aligned(double width, Align how) {
    box.setWidth(width);
    align = how;
    return *this;
}

Element& Element::wrapped(QSizeF size) {
    box.setSize(size);
    wordWrap = true;
    return *this;
}

Element& Element::withFont(Font f) {
    font = f;
    return *this;
}

Element& Element::printing(OnPrint callback) {
    onPrint = std::move(callback);
    return *this;
}

Element& Band::add(Element::Kind kind, const QRectF& box) {
    Element& element = elements.emplace_back();
    element.kind = kind;
    element.box = box;
    return element;
}

Element& Band::text(QPointF at, const QString& text) {
    Element& element = add(Element::Kind::Text, QRectF(at, QSizeF()));
    element.text = text;
    return element;
}

Element& Band::field(QPointF at, const tbl::Field& field, const QString& mask) {
    Element& element = add(Element::Kind::Field, QRectF(at, QSizeF()));
    element.field = &field;
    element.mask = mask;
    return element;
}

Element& Band::system(QPointF at, SystemValue value) {
    Element& element = add(Element::Kind::System, QRectF(at, QSizeF()));
    element.system = value;
    return element;
}

Element& Band::rectangle(const QRectF& box, Pen pen) {
    Element& element = add(Element::Kind::Rectangle, box);
    element.pen = pen;
    return element;
}

Element& Band::horizontalRule(const QRectF& box, Pen pen) {
    Element& element = add(Element::Kind::HorizontalRule, box);
    element.pen = pen;
    return element;
}

Element& Band::verticalRule(const QRectF& box, Pen pen) {
    Element& element = add(Element::Kind::VerticalRule, box);
    element.pen = pen;
    return element;
}

Element& Band::picture(const QRectF& box, const QImage& image) {
    Element& element = add(Element::Kind::Picture, box);
    element.picture = image;
    return element;
}

// With length 2, "A12" and "A17" both give "A1" and so stay in one group. A text shorter than the
// length is used whole, and without a field the value is always empty.
QString GroupValue::current() const {
    if (!field) return {};
    const QString text = field->asString();
    return length > 0 ? text.left(length) : text;
}

}  // namespace rpt
