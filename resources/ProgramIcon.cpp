#include "resources/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The icon drawn on a 32 x 32 grid, scaled to size.
QPixmap Paint(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // The navy face with a yellow frame.
    p.setPen(QPen(QColor(255, 255, 0), 2));
    p.setBrush(QColor(0, 0, 128));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);

    // The dish: a white bowl turned to the signal at the upper right, on a
    // short stand.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 21), QPointF(9, 27));
    p.drawLine(QPointF(9, 27), QPointF(16, 27));
    p.save();
    p.translate(12, 18);
    p.rotate(45);
    QPainterPath bowl;
    bowl.moveTo(-9, 0);
    bowl.quadTo(0, 11, 9, 0);
    bowl.closeSubpath();
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(bowl);
    // The feed arm and its head.
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 4), QPointF(0, -5));
    p.setBrush(QColor(255, 255, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, -6), 2, 2);
    p.restore();

    // The signal: two yellow arcs at the upper right.
    p.setPen(QPen(QColor(255, 255, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(14, 3, 14, 14), 0 * 16, 90 * 16);
    p.drawArc(QRectF(18, 7, 6, 6), 0 * 16, 90 * 16);
    p.end();
    return pixmap;
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(Paint(size));
    return icon;
}
