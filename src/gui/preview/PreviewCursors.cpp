#include "gui/preview/PreviewCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <cmath>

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
    // Two thick arcs round the hot spot, each ending in an arrow head, turning the same way
    // (counter-clockwise on the screen).
    constexpr double kSpan = 120.0;
    constexpr double kMidRadius = 7.0;
    const QPointF centre(11, 18);
    const auto circle = [&](double radius) {
        return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    };
    QPainterPath shape;
    for (const double start : {40.0, 220.0}) {
        QPainterPath band;
        band.arcMoveTo(circle(9), start);
        band.arcTo(circle(9), start, kSpan);
        band.arcTo(circle(5), start + kSpan, -kSpan);
        band.closeSubpath();
        shape = shape.united(band);
        // The head sits on the arc's end and points along its tangent.
        const double end = qDegreesToRadians(start + kSpan);
        const QPointF base = centre + kMidRadius * QPointF(std::cos(end), -std::sin(end));
        const QPointF tangent(-std::sin(end), -std::cos(end));
        shape = shape.united(ArrowHead(base + 5.0 * tangent, base, 4.5));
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
