#include "app/startti.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

TStartti* Startti = nullptr;

namespace {

constexpr int clientWidth = 273;
constexpr int clientHeight = 202;

// A dark spruce: stacked triangles narrowing to the top.
void drawSpruce(QPainter& p, QPointF foot, double height) {
    const double width = height * 0.42;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 22, 36));
    const int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        const double bottom = foot.y() - height * 0.08 - i * height * 0.22;
        const double top = bottom - height * 0.42;
        const double half = width / 2 * (1.0 - i * 0.2);
        const QPointF tier[] = {
            {foot.x() - half, bottom}, {foot.x() + half, bottom}, {foot.x(), top}};
        p.drawPolygon(tier, 3);
    }
    p.drawRect(QRectF(foot.x() - 1, foot.y() - height * 0.1, 2, height * 0.1));
    // Snow on the branches.
    p.setBrush(QColor(220, 230, 245, 150));
    for (int i = 0; i < tiers; ++i) {
        const double bottom = foot.y() - height * 0.08 - i * height * 0.22;
        const double half = width / 2 * (1.0 - i * 0.2);
        p.drawRect(QRectF(foot.x() - half * 0.8, bottom - 1.2, half * 1.6, 1.2));
    }
}

}  // namespace

QPixmap drawMastonkuva(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const double horizon = h * 0.80;

    // The evening sky: deep blue above, a pale glow low in the west.
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0.0, QColor(8, 18, 58));
    sky.setColorAt(0.55, QColor(28, 58, 120));
    sky.setColorAt(0.85, QColor(86, 118, 170));
    sky.setColorAt(1.0, QColor(168, 160, 190));
    p.fillRect(QRectF(0, 0, w, horizon + 1), sky);
    QRadialGradient glow(QPointF(w * 0.15, horizon), w * 0.5);
    glow.setColorAt(0.0, QColor(230, 170, 150, 110));
    glow.setColorAt(1.0, QColor(230, 170, 150, 0));
    p.fillRect(QRectF(0, 0, w, horizon + 1), glow);

    // Stars, always the same.
    QRandomGenerator stars(2001);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const double x = stars.bounded(w);
        const double y = stars.bounded(horizon * 0.55);
        p.setBrush(QColor(255, 255, 240, 120 + stars.bounded(136)));
        const double r = 0.4 + stars.bounded(0.7);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // A thin crescent moon.
    const QPointF moon(w * 0.2, h * 0.16);
    QPainterPath crescent;
    crescent.addEllipse(moon, 7, 7);
    QPainterPath bite;
    bite.addEllipse(moon + QPointF(3, -2), 6.5, 6.5);
    p.setBrush(QColor(250, 245, 215));
    p.drawPath(crescent.subtracted(bite));

    // Snow-covered hills and the forest line.
    QPainterPath far;
    far.moveTo(0, horizon);
    far.cubicTo(w * 0.3, horizon - 10, w * 0.6, horizon + 4, w, horizon - 6);
    far.lineTo(w, h);
    far.lineTo(0, h);
    p.setBrush(QColor(150, 170, 205));
    p.drawPath(far);
    for (int i = 0; i < 22; ++i) {
        const double x = i * w / 21 + (i % 3) * 2;
        drawSpruce(p, QPointF(x, horizon + 2 - (i % 2)), 10 + (i * 7) % 9);
    }
    QLinearGradient snow(0, horizon, 0, h);
    snow.setColorAt(0.0, QColor(196, 210, 236));
    snow.setColorAt(1.0, QColor(236, 242, 252));
    QPainterPath near;
    near.moveTo(0, horizon + 12);
    near.cubicTo(w * 0.35, horizon + 2, w * 0.7, horizon + 16, w, horizon + 6);
    near.lineTo(w, h);
    near.lineTo(0, h);
    p.setBrush(snow);
    p.drawPath(near);
    drawSpruce(p, QPointF(w * 0.08, horizon + 14), 34);
    drawSpruce(p, QPointF(w * 0.93, horizon + 12), 28);

    // The mast: a tapering lattice with cross bracing.
    const double mastX = w * 0.84;
    const double foot = horizon + 10;
    const double top = h * 0.12;
    const double baseHalf = 3.0;
    const double topHalf = 1.2;
    const QColor steel(20, 26, 40);
    auto half = [&](double y) { return topHalf + (baseHalf - topHalf) * (y - top) / (foot - top); };
    p.setPen(QPen(steel, 1.0));
    p.drawLine(QPointF(mastX - baseHalf, foot), QPointF(mastX - topHalf, top));
    p.drawLine(QPointF(mastX + baseHalf, foot), QPointF(mastX + topHalf, top));
    p.setPen(QPen(steel, 0.6));
    const double bay = 7.0;
    bool rising = true;
    for (double y = foot; y - bay > top; y -= bay, rising = !rising) {
        const double y2 = y - bay;
        const double a = rising ? -1 : 1;
        p.drawLine(QPointF(mastX + a * half(y), y), QPointF(mastX - a * half(y2), y2));
        p.drawLine(QPointF(mastX - half(y2), y2), QPointF(mastX + half(y2), y2));
    }

    // Guy wires from three heights to anchors in the snow.
    p.setPen(QPen(QColor(40, 48, 70, 170), 0.6));
    const double anchors[][2] = {{mastX - 50, foot + 12}, {mastX + 36, foot + 10}};
    for (const double level : {0.25, 0.5, 0.75}) {
        const double y = top + (foot - top) * level;
        for (const auto& anchor : anchors) {
            p.drawLine(QPointF(mastX, y), QPointF(anchor[0], anchor[1]));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(steel);
    for (const auto& anchor : anchors) p.drawEllipse(QPointF(anchor[0], anchor[1]), 1.2, 0.8);

    // The yagi on a short stub above the top: boom with a driven element and directors,
    // seen a little from the side so that the horizontal elements show as slanted strokes.
    const double boomY = top - 6;
    p.setPen(QPen(steel, 1.2));
    p.drawLine(QPointF(mastX, top), QPointF(mastX, boomY));
    const double boomLeft = mastX - 28;
    const double boomRight = mastX + 26;
    p.drawLine(QPointF(boomLeft, boomY), QPointF(boomRight, boomY));
    p.setPen(QPen(steel, 0.9));
    for (int i = 0; i < 10; ++i) {
        const double x = boomLeft + 2 + i * (boomRight - boomLeft - 4) / 9;
        const double reach = (i == 1 ? 7.5 : 6.5 - i * 0.3);
        p.drawLine(QPointF(x - reach * 0.35, boomY + reach),
                   QPointF(x + reach * 0.35, boomY - reach));
    }
    // A red obstruction light at the top.
    QRadialGradient lamp(QPointF(mastX, top + 2), 4);
    lamp.setColorAt(0.0, QColor(255, 80, 60, 230));
    lamp.setColorAt(1.0, QColor(255, 80, 60, 0));
    p.setBrush(lamp);
    p.drawEllipse(QPointF(mastX, top + 2), 4, 4);
    return picture;
}

TStartti::TStartti() {
    setObjectName(QStringLiteral("Startti"));
    setWindowFlags(Qt::Tool);
    setWindowTitle(QStringLiteral("Tuiskuri"));
    setFixedSize(clientWidth, clientHeight);

    Mastonkuva = new QLabel(this);
    Mastonkuva->setObjectName(QStringLiteral("Mastonkuva"));
    Mastonkuva->setGeometry(0, 0, clientWidth, clientHeight);
    Mastonkuva->setPixmap(drawMastonkuva(size()));

    auto label = [this](const char* name, const QString& text, const QFont& font, QRect where,
                        Qt::Alignment alignment) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setFont(font);
        l->setAlignment(alignment);
        l->setGeometry(where);
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(palette);
        return l;
    };
    QFont black(QStringLiteral("Arial Black"));
    black.setPixelSize(21);
    black.setWeight(QFont::Black);
    QFont bold(QStringLiteral("Arial"));
    bold.setPixelSize(11);
    bold.setBold(true);

    Label2 = label("Label2", QStringLiteral("Tuiskuri"), black, {0, 34, clientWidth, 28},
                   Qt::AlignHCenter | Qt::AlignVCenter);
    Label3 = label("Label3", QStringLiteral("v 14.02.2001"), black, {0, 62, clientWidth, 28},
                   Qt::AlignHCenter | Qt::AlignVCenter);
    Label6 = label("Label6", QStringLiteral("Odota, ladataan ohjelmaa..."), bold,
                   {8, 128, clientWidth - 16, 14}, Qt::AlignLeft | Qt::AlignVCenter);
    Label1 = label("Label1", QString(), bold, {8, 146, clientWidth - 16, 14},
                   Qt::AlignLeft | Qt::AlignVCenter);

    baari = new QProgressBar(this);
    baari->setObjectName(QStringLiteral("baari"));
    baari->setRange(0, 21);
    baari->setValue(0);
    baari->setTextVisible(false);
    baari->setGeometry(8, 176, clientWidth - 16, 14);
}
