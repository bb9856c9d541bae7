// The editor's picture painted with a QPainter: pens and fills made from the view's colours,
// and the drawing calls of a device context, placed where the viewport shows the curve. The
// pens and markers keep their sizes in screen pixels at every scale; at scale 1 nothing is
// antialiased, so one-pixel lines stay exact, and at other scales the curve is drawn
// antialiased through its exact samples.
#pragma once

#include "core/editor/EditorCanvas.h"
#include "core/editor/EditorSettings.h"
#include "core/editor/PolylineClip.h"
#include "core/model/Point.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>

class EditorViewport;
class QPainter;

// A colour reference 0x00BBGGRR as a QColor.
QColor ColourFromReference(std::uint32_t reference);

// A marker of `radius` at the screen point `centre` (see MarkerShape.h): its one-pixel
// outline in `outline`, the inside in `fill`.
void FillMarker(QPainter& painter, Point centre, int radius, const QBrush& outline,
                const QBrush& fill);
// Inverts the marker's pixels, so that inverting them again restores them.
void InvertMarker(QPainter& painter, Point centre, int radius);

// The painter draws in curve units where the viewport shows them, for pictures that scale
// with the curve.
void ApplyViewport(QPainter& painter, const EditorViewport& viewport);

class PainterCanvas : public EditorCanvas {
public:
    PainterCanvas(QPainter& painter, const EditorSettings& settings,
                  const EditorViewport& viewport);
    ~PainterCanvas() override;

    void SelectPen(EditorPen pen) override;
    void SelectFill(EditorFill fill) override;
    void MoveTo(Point point) override;
    void LineTo(Point point) override;
    void LineToSample(float x, float y) override;
    void Marker(Point centre, int radius) override;

    // The curve pen's width in the background colour: paints out what the curve pen drew
    // (antialiased, also its blended edge).
    void SelectErasePen();
    // The drawing area, outlined with the 1-pixel black pen and filled with the background.
    void Background();

private:
    QPoint Screen(Point point) const;
    // The samples since the last move are drawn as one line, so that their joints are not
    // blended twice; the erase pen paints them out unblended, wider than the blended edge.
    // Samples beyond the box are drawn cut to it.
    void DrawSamples();
    void DrawClippedSamples();
    void AddSample(ScreenSample sample);

    QPainter& m_painter;
    const EditorViewport& m_viewport;
    // Away from scale 1 the curve goes through its exact samples.
    const bool m_exact;
    // The antialiased lines are cut to it (see PolylineClip.h).
    const ScreenBox m_clipBox;
    bool m_erasing = false;
    QPen m_gridPen;
    QPen m_dottedPen;
    QPen m_curvePen;
    QPen m_erasePen;
    QBrush m_nodeFill;
    QColor m_background;
    QBrush m_fill;
    QPoint m_position;
    Point m_curvePosition;
    // Drawn as they are unless one lies outside the box just around the window.
    QPolygonF m_samples;
    bool m_samplesLeaveBox = false;
};
