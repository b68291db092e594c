/*
 * Paints a small picture from vector shapes on a transparent 16 x 16 pixmap and returns it as a
 * QIcon. ToolbarPicture checks the number and sets up the pixmap with an antialiased painter;
 * Paint then picks the drawing, with Page, Window and Arrow as helpers. Coordinates are pixels
 * with y growing downwards, and later shapes cover earlier ones. Nothing is cached, so a call
 * paints its picture anew, and as with any QPixmap the application object has to exist first.
 */
#include "resources/ToolbarPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

void Page(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
    p.drawPolyline(QPolygonF({{10, 1}, {10, 4}, {13, 4}}));
}

// The title strip goes on second, over the top two units of the white body, so r must be taller
// than 2 for any white to show.
void Window(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(QColor(0, 0, 160));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 2));
}

// The down arrow is the up arrow mirrored by y = 12 - y (the tip at 1 moves to 11), so both end
// above the box that starts at 12.5.
void Arrow(QPainter& p, bool up, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (up)
        p.drawPolygon(QPolygonF({{8, 1}, {14, 7}, {10, 7}, {10, 11}, {6, 11}, {6, 7}, {2, 7}}));
    else
        p.drawPolygon(QPolygonF({{8, 11}, {14, 5}, {10, 5}, {10, 1}, {6, 1}, {6, 5}, {2, 5}}));
    p.setPen(Qt::black);
    p.setBrush(QColor(64, 64, 64));
    p.drawRect(QRectF(2, 12.5, 12, 2.5));  // the receiver
}

// Pen, brush and font are left changed; that is harmless because ToolbarPicture makes a new
// painter for its one call. A new number needs a case here and a higher ToolbarPictureCount.
void Paint(QPainter& p, int index)
{
    switch (index) {
    case 0:  // new file: a blank page with a star
        Page(p);
        p.setPen(QPen(QColor(220, 160, 0), 1.5));
        p.drawLine(QPointF(6, 8), QPointF(10, 8));
        p.drawLine(QPointF(8, 6), QPointF(8, 10));
        break;
    case 1:  // open: a folder
        p.setPen(Qt::black);
        p.setBrush(QColor(240, 200, 60));
        p.drawPolygon(QPolygonF({{1, 4}, {6, 4}, {7, 5}, {14, 5}, {14, 14}, {1, 14}}));
        p.setBrush(QColor(255, 230, 120));
        p.drawPolygon(QPolygonF({{3, 8}, {15, 8}, {13, 14}, {1, 14}}));
        break;
    case 2:  // save: a diskette
        p.setPen(Qt::black);
        p.setBrush(QColor(0, 0, 140));
        // A one-unit outline centred on a half coordinate fills whole pixels: the edge at 1.5
        // covers 1 to 2. On a whole number antialiasing would spread it over two.
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRectF(4, 9, 8, 5.5));
        break;
    case 3:  // print: a printer with its sheet
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(180, 180, 180));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        // Drawn after the body, because this sheet has to cover the body between 10.5 and 12.5.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 10.5, 8, 4));
        p.setPen(QColor(0, 160, 0));
        p.drawPoint(QPointF(12.5, 8.5));
        break;
    case 4:  // exit: a door with an arrow
        p.setPen(Qt::black);
        p.setBrush(QColor(150, 90, 40));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(QPointF(8, 8), QPointF(14, 8));
        p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
        p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
        break;
    case 5:  // data upload: an arrow up from the receiver
        Arrow(p, true, QColor(0, 150, 0));
        break;
    case 6:  // data download: an arrow down into the receiver
        Arrow(p, false, QColor(200, 0, 0));
        break;
    // The braces give the font a scope of its own; C++ forbids jumping to a later case past an
    // initialised variable.
    case 7: {  // help: a question mark in a circle
        p.setPen(Qt::black);
        p.setBrush(QColor(255, 255, 160));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0, 0, 160));
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 8: {  // about: an "i" in a circle
        p.setPen(Qt::black);
        p.setBrush(QColor(0, 0, 160));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    case 9:  // cascade: three windows overlapping
        Window(p, QRectF(0.5, 0.5, 9, 7));
        Window(p, QRectF(3.5, 4, 9, 7));
        Window(p, QRectF(6.5, 7.5, 9, 7));
        break;
    case 10:  // tile vertical: two windows side by side
        // The facing edges at 7.5 and 8.5 fill pixel columns 7 and 8, so the windows touch without
        // overlapping.
        Window(p, QRectF(0.5, 1.5, 7, 13));
        Window(p, QRectF(8.5, 1.5, 7, 13));
        break;
    case 11:  // tile horizontal: two windows one above the other
        Window(p, QRectF(0.5, 0.5, 15, 7));
        Window(p, QRectF(0.5, 8.5, 15, 7));
        break;
    default:
        break;
    }
}

}  // namespace

QIcon ToolbarPicture(int index)
{
    if (index < 0 || index >= ToolbarPictureCount) return {};
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, and it has to be filled before a painter is active on
    // it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Paint(p, index);
    p.end();
    return QIcon(pixmap);
}
