#include "PreviewCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

// White shapes with a black outline read on any background.
QCursor OutlinedCursor(const QPainterPath& shape, int hotX, int hotY) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(shape.simplified());
    painter.end();
    return QCursor(pixmap, hotX, hotY);
}

QPainterPath ArrowHead(QPointF tip, QPointF back, double halfWidth) {
    const QPointF along = tip - back;
    const QPointF across(-along.y(), along.x());
    const double length = std::hypot(along.x(), along.y());
    const QPointF side = across * (halfWidth / length);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(back + side);
    head.lineTo(back - side);
    head.closeSubpath();
    return head;
}

} // namespace

QCursor RotationCursor() {
    // Two thick arcs round the hot spot, each ending in an arrow head, turning the same way.
    const QPointF centre(11, 18);
    const QRectF outer(centre.x() - 9, centre.y() - 9, 18, 18);
    const QRectF inner(centre.x() - 5, centre.y() - 5, 10, 10);
    QPainterPath shape;
    for (const double start : {20.0, 200.0}) {
        QPainterPath band;
        band.arcMoveTo(outer, start);
        band.arcTo(outer, start, 130);
        band.arcTo(inner, start + 130, -130);
        band.closeSubpath();
        shape = shape.united(band);
        QPainterPath mid;
        mid.arcMoveTo(QRectF(centre.x() - 7, centre.y() - 7, 14, 14), start + 130);
        const QPointF base = mid.currentPosition();
        mid.arcMoveTo(QRectF(centre.x() - 7, centre.y() - 7, 14, 14), start + 160);
        const QPointF tip = mid.currentPosition();
        shape = shape.united(ArrowHead(tip, base, 5.0));
    }
    return OutlinedCursor(shape, 11, 18);
}

QCursor DistanceCursor() {
    QPainterPath shape;
    shape.addRect(QRectF(13.5, 8, 4, 17));
    shape = shape.united(ArrowHead({15.5, 1}, {15.5, 9}, 6.0));
    shape = shape.united(ArrowHead({15.5, 31}, {15.5, 23}, 6.0));
    return OutlinedCursor(shape, 15, 16);
}
