// The editor's picture painted with a QPainter: pens and fills made from the view's colours,
// and the drawing calls of a device context, without antialiasing so one-pixel lines stay
// exact.
#pragma once

#include "core/editor/EditorCanvas.h"
#include "core/editor/EditorSettings.h"
#include "core/model/Point.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QRectF>

class EditorViewport;
class QPainter;

// A colour reference 0x00BBGGRR as a QColor.
QColor ColourFromReference(std::uint32_t reference);

// The bounding square of a node's marker, from (x - r, y - r) to (x + r, y + r) with the
// right and bottom edges left out. In floating point: a node read from a file may lie at the
// ends of the int range, where the int rectangle's corners would overflow.
QRectF MarkerSquare(Point centre, int radius);

// The painter draws in curve units where the viewport shows them.
void ApplyViewport(QPainter& painter, const EditorViewport& viewport);

class PainterCanvas : public EditorCanvas {
public:
    PainterCanvas(QPainter& painter, const EditorSettings& settings);

    void SelectPen(EditorPen pen) override;
    void SelectFill(EditorFill fill) override;
    void MoveTo(Point point) override;
    void LineTo(Point point) override;
    void Marker(Point centre, int radius) override;

    // The curve pen's width in the background colour: paints out what the curve pen drew.
    void SelectErasePen();
    // The drawing area, outlined with the 1-pixel black pen and filled with the background.
    void Background();

private:
    QPainter& m_painter;
    QPen m_gridPen;
    QPen m_dottedPen;
    QPen m_curvePen;
    QPen m_erasePen;
    QBrush m_nodeFill;
    QColor m_background;
    QBrush m_fill;
    QPoint m_position;
};
