/*
 * Paints the drag cursors at run time with QPainter rather than loading images. Each one is a
 * transparent 32-pixel pixmap with the white arrow drawn first and a coloured, rounded badge laid
 * over its lower-right area. DragCursorPixmap picks the badge by kind. DragCursorFor wraps that
 * pixmap in a QCursor whose hot spot is the arrow's tip, and falls back to the standard arrow
 * cursor for None.
 */
#include "ui/drag_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace sw {

namespace {

constexpr int kSize = 32;
// (1, 1) is the first point of the arrow polygon, so the click position is the tip the user sees.
constexpr QPoint kHotSpot(1, 1);

void DrawArrow(QPainter& p)
{
    const QPolygonF arrow({{1, 1}, {1, 18}, {5.5, 14}, {8.5, 21}, {11, 20}, {8, 13.5}, {14, 13.5}});
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

void DrawBadgeFrame(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(fill);
    // The 15 by 15 badge spans 15.5 to 30.5 on both axes, so it fits inside the 32-pixel pixmap
    // and its centre is (23, 23), which every badge symbol is drawn around.
    p.drawRoundedRect(QRectF(15.5, 15.5, 15, 15), 3, 3);
}

void DrawCopyBadge(QPainter& p)
{
    DrawBadgeFrame(p, QColor(46, 125, 50));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(23, 18.5), QPointF(23, 27.5));
    // A plus of two 9-pixel strokes, 18.5 to 27.5, centred on the badge's centre at (23, 23).
    p.drawLine(QPointF(18.5, 23), QPointF(27.5, 23));
}

void DrawMoveBadge(QPainter& p)
{
    DrawBadgeFrame(p, QColor(31, 58, 95));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(23, 18), QPointF(23, 28));
    p.drawLine(QPointF(18, 23), QPointF(28, 23));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Four arrowheads, one at each end of the cross: the tips at 17 and 29 sit just past the line
    // ends at 18 and 28.
    p.drawPolygon(QPolygonF({{23, 17}, {20.5, 19.8}, {25.5, 19.8}}));
    p.drawPolygon(QPolygonF({{23, 29}, {20.5, 26.2}, {25.5, 26.2}}));
    p.drawPolygon(QPolygonF({{17, 23}, {19.8, 20.5}, {19.8, 25.5}}));
    p.drawPolygon(QPolygonF({{29, 23}, {26.2, 20.5}, {26.2, 25.5}}));
}

void DrawFormatBadge(QPainter& p)
{
    DrawBadgeFrame(p, QColor(194, 120, 20));
    // A paint roller: the roller, its arm and the handle.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(18, 18, 10, 3.5));
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arm;
    arm.moveTo(28.5, 19.8);
    arm.lineTo(29, 19.8);
    arm.lineTo(29, 23.5);
    arm.lineTo(23, 23.5);
    arm.lineTo(23, 25);
    p.drawPath(arm);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(23, 25), QPointF(23, 29));
}

} // namespace

QPixmap DragCursorPixmap(DragCursor kind)
{
    // Returns before any painting, so None yields a null pixmap.
    if (kind == DragCursor::None)
        return {};
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawArrow(p);
    switch (kind) {
    case DragCursor::Copy:
        DrawCopyBadge(p);
        break;
    case DragCursor::Move:
        DrawMoveBadge(p);
        break;
    case DragCursor::Format:
        DrawFormatBadge(p);
        break;
    case DragCursor::None:
        break;
    }
    return pixmap;
}

QCursor DragCursorFor(DragCursor kind)
{
    if (kind == DragCursor::None)
        return QCursor(Qt::ArrowCursor);
    // The pixmap's hot spot is the arrow tip at (1, 1), matching the position used while drawing.
    return QCursor(DragCursorPixmap(kind), kHotSpot.x(), kHotSpot.y());
}

} // namespace sw
