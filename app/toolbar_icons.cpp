#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor ink(30, 30, 60);
const QColor paper(250, 250, 240);
const QColor navy(0, 0, 128);

void sheet(QPainter& p) {
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    const QPointF corner[] = {{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}};
    p.drawPolygon(corner, 5);
    p.drawPolyline(QPolygonF{{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}});
}

void arrowToBar(QPainter& p, bool toLeft) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 0));
    const double tip = toLeft ? 4 : 12;
    const double back = toLeft ? 12 : 4;
    const QPointF head[] = {{tip, 8}, {back, 3}, {back, 13}};
    p.drawPolygon(head, 3);
    p.setBrush(ink);
    p.drawRect(QRectF(toLeft ? 2 : 12, 3, 2, 10));
}

void draw(QPainter& p, ToolIcon kind) {
    switch (kind) {
        case ToolIcon::NewContest:
            sheet(p);
            p.setPen(QPen(QColor(0, 120, 0), 2));
            p.drawLine(QPointF(8.5, 6), QPointF(8.5, 12));
            p.drawLine(QPointF(5.5, 9), QPointF(11.5, 9));
            break;
        case ToolIcon::DeleteContest:
            sheet(p);
            p.setPen(QPen(QColor(200, 0, 0), 2));
            p.drawLine(QPointF(5.5, 6.5), QPointF(11.5, 12.5));
            p.drawLine(QPointF(11.5, 6.5), QPointF(5.5, 12.5));
            break;
        case ToolIcon::Open: {
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(230, 190, 80));
            p.drawPolygon(QPolygonF{
                {1.5, 4.5}, {6.5, 4.5}, {7.5, 5.5}, {13.5, 5.5}, {13.5, 13.5}, {1.5, 13.5}});
            p.setBrush(QColor(250, 215, 110));
            p.drawPolygon(QPolygonF{{3.5, 8.5}, {15.5, 8.5}, {13.5, 13.5}, {1.5, 13.5}});
            break;
        }
        case ToolIcon::Save:
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(60, 80, 160));
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 2.5, 7, 5));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(5.5, 9.5, 5, 4));
            break;
        case ToolIcon::FindContest:
            p.setPen(QPen(ink, 1));
            p.setBrush(paper);
            p.drawRect(QRectF(1.5, 1.5, 9, 12));
            for (int y = 4; y <= 10; y += 3) p.drawLine(QPointF(3, y + 0.5), QPointF(9, y + 0.5));
            p.setPen(QPen(ink, 2));
            p.setBrush(QColor(180, 220, 255, 200));
            p.drawEllipse(QPointF(10, 9), 3, 3);
            p.drawLine(QPointF(12.2, 11.2), QPointF(15, 14));
            break;
        case ToolIcon::Oldest:
            arrowToBar(p, true);
            break;
        case ToolIcon::Newest:
            arrowToBar(p, false);
            break;
        case ToolIcon::Print:
            p.setPen(QPen(ink, 1));
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(170, 170, 170));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(paper);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
            p.setPen(QPen(QColor(0, 160, 0), 1));
            p.drawPoint(QPointF(12.5, 8.5));
            break;
        case ToolIcon::Voicebug:
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(120, 120, 140));
            p.drawRoundedRect(QRectF(5.5, 1.5, 5, 8), 2.5, 2.5);
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(3.5, 4.5, 9, 8), 180 * 16, 180 * 16);
            p.drawLine(QPointF(8, 12.5), QPointF(8, 14.5));
            p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
            break;
        case ToolIcon::LocatorCalc:
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(120, 180, 240));
            p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(8, 8), 3, 6.5);
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            p.setPen(QPen(QColor(200, 0, 0), 1.5));
            p.drawLine(QPointF(4, 11), QPointF(12, 5));
            break;
        case ToolIcon::QsoList:
            p.setPen(QPen(ink, 1));
            p.setBrush(paper);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.setPen(QPen(navy, 1));
            for (int y = 5; y <= 11; y += 2) p.drawLine(QPointF(3, y + 0.5), QPointF(13, y + 0.5));
            p.drawLine(QPointF(6.5, 3), QPointF(6.5, 13));
            break;
        case ToolIcon::Clock:
            p.setPen(QPen(ink, 1));
            p.setBrush(paper);
            p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
            p.setPen(QPen(ink, 1.5));
            p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
            p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
            break;
        case ToolIcon::Bearing: {
            p.setPen(QPen(ink, 1));
            p.setBrush(paper);
            p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 0, 0));
            p.drawPolygon(QPolygonF{{8, 2.5}, {10, 8}, {6, 8}});
            p.setBrush(ink);
            p.drawPolygon(QPolygonF{{8, 13.5}, {10, 8}, {6, 8}});
            break;
        }
        case ToolIcon::Exit:
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(150, 100, 60));
            p.drawRect(QRectF(2.5, 1.5, 8, 13));
            p.setBrush(QColor(230, 190, 80));
            p.drawEllipse(QPointF(8.5, 8.5), 0.8, 0.8);
            p.setPen(QPen(QColor(200, 0, 0), 1.5));
            p.drawLine(QPointF(11, 8), QPointF(15, 8));
            p.drawLine(QPointF(13, 6), QPointF(15, 8));
            p.drawLine(QPointF(13, 10), QPointF(15, 8));
            break;
    }
}

}  // namespace

QIcon toolIcon(ToolIcon kind) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap picture(16 * scale, 16 * scale);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p, kind);
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}
