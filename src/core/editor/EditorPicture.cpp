#include "core/editor/EditorPicture.h"

#include "core/curve/CurveWindows.h"
#include "core/curve/SplineStepper.h"
#include "core/model/Point.h"

#include <cassert>
#include <cmath>

namespace {

// Toward zero, as the drawing has always done; nodes read from a file are unbounded, so a
// sample beyond the integer range stops at its edge.
std::int32_t Truncate(float value) {
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    if (!(std::fabs(value) < kLimit))
        return std::isnan(value) ? 0
                                 : (value < 0 ? -static_cast<std::int32_t>(kLimit)
                                              : static_cast<std::int32_t>(kLimit));
    return static_cast<std::int32_t>(value);
}

Point At(const CNode& node) {
    return {node.x, node.y};
}

void Marker(EditorCanvas& canvas, const CNode& node, EditorFill fill, int radius) {
    canvas.SelectFill(fill);
    canvas.Marker(At(node), radius);
}

void DottedLine(EditorCanvas& canvas, const CNode& from, const CNode& to) {
    canvas.SelectPen(EditorPen::Dotted);
    canvas.MoveTo(At(from));
    canvas.LineTo(At(to));
}

void DrawPieces(EditorCanvas& canvas, const CurveRef& curve, int steps) {
    canvas.SelectPen(EditorPen::Curve);
    CurveWindows windows(curve, Direction::Forward);
    CurveWindow w{};
    while (windows.Next(w))
        DrawCurveSegment(canvas, *w.p0, *w.p1, *w.p2, *w.p3, steps);
}

void DrawSelectedMarkers(EditorCanvas& canvas, const CurveRef& curve, int radius) {
    for (const CNode* node = curve.first; node != nullptr; node = node->next)
        if (node->selected != 0)
            Marker(canvas, *node, EditorFill::Selected, radius);
}

// The end nodes of an open curve are control points only: the curve runs from N2 to
// N(n-1), and the lines N1-N2 and N(n-1)-Nn are always shown to make that visible.
void DrawOpenCurve(EditorCanvas& canvas, const CurveRef& curve, const EditorPictureStyle& style) {
    const CNode* first = curve.first;
    const CNode* last = curve.last;
    const int n = curve.count;
    Marker(canvas, *first, EditorFill::Node, style.markerRadius);
    if (n >= 2)
        DottedLine(canvas, *first, *first->next);
    if (n >= 3) {
        DottedLine(canvas, *last, *last->previous);
        Marker(canvas, *last->previous, EditorFill::Node, style.markerRadius);
    }
    if (n >= 4) {
        for (const CNode* node = first->next; node != last->previous; node = node->next) {
            Marker(canvas, *node, EditorFill::Node, style.markerRadius);
            if (style.drawPolygon)
                DottedLine(canvas, *node, *node->next);
        }
        DrawPieces(canvas, curve, style.steps);
    }
    Marker(canvas, *last, EditorFill::Last, style.markerRadius);
}

void DrawClosedCurve(EditorCanvas& canvas, const CurveRef& curve, const EditorPictureStyle& style) {
    canvas.SelectPen(EditorPen::Dotted);
    canvas.MoveTo(At(*curve.first));
    for (const CNode* node = curve.first; node != curve.last; node = node->next) {
        Marker(canvas, *node, EditorFill::Node, style.markerRadius);
        if (style.drawPolygon)
            canvas.LineTo(At(*node->next));
    }
    Marker(canvas, *curve.last, EditorFill::Node, style.markerRadius);
    // Without the polygon the current position is still N1, and this line has no length.
    canvas.LineTo(At(*curve.first));
    DrawPieces(canvas, curve, style.steps);
}

} // namespace

void DrawEditorGrid(EditorCanvas& canvas, int gridSize) {
    assert(gridSize >= 1 && "the grid size must be at least 1; the profile values are clamped");
    canvas.SelectPen(EditorPen::Grid);
    for (int s = 0; s <= kDrawingAreaSize; s += gridSize) {
        canvas.MoveTo({s, 0});
        canvas.LineTo({s, kDrawingAreaSize});
        canvas.MoveTo({0, s});
        canvas.LineTo({kDrawingAreaSize, s});
    }
}

void DrawCurveSegment(EditorCanvas& canvas, const CNode& p0, const CNode& p1, const CNode& p2,
                      const CNode& p3, int steps) {
    SplineStepper<float> stepper(p0, p1, p2, p3, steps);
    canvas.MoveTo(At(p1));
    for (int i = 0; i < steps; ++i) {
        stepper.Advance();
        canvas.LineTo({Truncate(stepper.X()), Truncate(stepper.Y())});
    }
}

void DrawEditorCurve(EditorCanvas& canvas, const CurveRef& curve, const EditorPictureStyle& style) {
    if (curve.count == 0 || curve.first == nullptr)
        return;
    if (curve.closed)
        DrawClosedCurve(canvas, curve, style);
    else
        DrawOpenCurve(canvas, curve, style);
    DrawSelectedMarkers(canvas, curve, style.markerRadius);
}
