#include "gui/editor/PainterCanvas.h"

#include "core/editor/EditorPicture.h"
#include "core/editor/EditorViewport.h"
#include "core/model/Point.h"

#include <QPainter>
#include <QTransform>

namespace {

const QColor kSelectedFill(200, 50, 50);
const QColor kLastFill(50, 220, 50);

} // namespace

QColor ColourFromReference(std::uint32_t reference) {
    return QColor(static_cast<int>(reference & 0xFF), static_cast<int>((reference >> 8) & 0xFF),
                  static_cast<int>((reference >> 16) & 0xFF));
}

void ApplyViewport(QPainter& painter, const EditorViewport& viewport) {
    const double factor = viewport.GetScale().Factor();
    const ScreenPoint origin = viewport.ToScreen({0, 0});
    painter.setTransform(QTransform(factor, 0, 0, factor, origin.x, origin.y));
}

PainterCanvas::PainterCanvas(QPainter& painter, const EditorSettings& settings)
    : m_painter(painter), m_gridPen(ColourFromReference(settings.gridColour), 1),
      m_dottedPen(ColourFromReference(settings.gridColour), 1),
      m_curvePen(ColourFromReference(settings.penColour), settings.penSize, Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin),
      m_erasePen(ColourFromReference(settings.backgroundColour), settings.penSize, Qt::SolidLine,
                 Qt::RoundCap, Qt::RoundJoin),
      m_nodeFill(ColourFromReference(settings.gridColour)),
      m_background(ColourFromReference(settings.backgroundColour)), m_fill(m_nodeFill) {
    // Three pixels on, three off, the gaps painted in the background colour.
    m_dottedPen.setDashPattern({3, 3});
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackground(m_background);
    m_painter.setBackgroundMode(Qt::OpaqueMode);
}

void PainterCanvas::SelectPen(EditorPen pen) {
    switch (pen) {
    case EditorPen::Grid:
        m_painter.setPen(m_gridPen);
        break;
    case EditorPen::Dotted:
        m_painter.setPen(m_dottedPen);
        break;
    case EditorPen::Curve:
        m_painter.setPen(m_curvePen);
        break;
    }
}

void PainterCanvas::SelectErasePen() {
    m_painter.setPen(m_erasePen);
}

void PainterCanvas::SelectFill(EditorFill fill) {
    switch (fill) {
    case EditorFill::Node:
        m_fill = m_nodeFill;
        break;
    case EditorFill::Selected:
        m_fill = QBrush(kSelectedFill);
        break;
    case EditorFill::Last:
        m_fill = QBrush(kLastFill);
        break;
    }
}

void PainterCanvas::MoveTo(Point point) {
    m_position = QPoint(point.x, point.y);
}

void PainterCanvas::LineTo(Point point) {
    const QPoint to(point.x, point.y);
    if (to != m_position)
        m_painter.drawLine(m_position, to);
    m_position = to;
}

// A stroked Qt rectangle covers one pixel more than its size, so the square is one smaller
// to leave out the right and bottom edges.
QRectF MarkerSquare(Point centre, int radius) {
    const double side = 2.0 * radius - 1;
    return {static_cast<double>(centre.x) - radius, static_cast<double>(centre.y) - radius, side,
            side};
}

void PainterCanvas::Marker(Point centre, int radius) {
    const QPen pen = m_painter.pen();
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setBrush(m_fill);
    m_painter.drawEllipse(MarkerSquare(centre, radius));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(pen);
}

void PainterCanvas::Background() {
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setBrush(m_background);
    m_painter.drawRect(QRect(0, 0, kDrawingAreaSize - 1, kDrawingAreaSize - 1));
    m_painter.setBrush(Qt::NoBrush);
}
