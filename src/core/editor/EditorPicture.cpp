/*
 * Turns a curve value into pen, fill, line and circle calls on a canvas, keeping nothing between
 * calls. DrawEditorCurve picks the open or the closed picture; each lays dotted lines and markers
 * and sends the curve's pieces, if it has any, through DrawCurveSegment, and a last pass marks the
 * selection. Later calls paint over earlier ones, so the order of the steps decides what stays
 * visible. The grid is a separate call that needs no curve.
 */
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
    // The negated test also catches NaN, which compares false with everything and becomes 0. 3e9
    // becomes 2147483520 and -3e9 its negative; casting them unchecked would be undefined.
    if (!(std::fabs(value) < kLimit))
        return std::isnan(value) ? 0
                                 : (value < 0 ? -static_cast<std::int32_t>(kLimit)
                                              : static_cast<std::int32_t>(kLimit));
    return static_cast<std::int32_t>(value);
}

Point At(const CurvePoint& point) {
    return {point.x, point.y};
}

void Marker(EditorCanvas& canvas, const CurvePoint& point, EditorFill fill, int radius) {
    canvas.SelectFill(fill);
    canvas.Marker(At(point), radius);
}

void DottedLine(EditorCanvas& canvas, const CurvePoint& from, const CurvePoint& to) {
    canvas.SelectPen(EditorPen::Dotted);
    canvas.MoveTo(At(from));
    canvas.LineTo(At(to));
}

void DrawPieces(EditorCanvas& canvas, CurveView curve, int steps) {
    // DrawCurveSegment uses whatever pen is selected, so the curve pen must be chosen here, after
    // the dotted lines.
    canvas.SelectPen(EditorPen::Curve);
    CurveWindows windows(curve, Direction::Forward);
    CurveWindow w{};
    while (windows.Next(w))
        DrawCurveSegment(canvas, *w.p0, *w.p1, *w.p2, *w.p3, steps);
}

void DrawSelectedMarkers(EditorCanvas& canvas, CurveView curve, int radius) {
    for (const CurvePoint& point : curve.Points())
        if (point.mark != 0)
            Marker(canvas, point, EditorFill::Selected, radius);
}

// The end points of an open curve are control points only: the curve runs from N2 to
// N(n-1), and the lines N1-N2 and N(n-1)-Nn are always shown to make that visible.
void DrawOpenCurve(EditorCanvas& canvas, CurveView curve, const EditorPictureStyle& style) {
    const std::size_t n = curve.Points().size();
    const CurvePoint& first = curve.Front();
    const CurvePoint& last = curve.Back();
    Marker(canvas, first, EditorFill::Node, style.markerRadius);
    if (n >= 2)
        DottedLine(canvas, first, curve[1]);
    if (n >= 3) {
        DottedLine(canvas, last, curve[n - 2]);
        Marker(canvas, curve[n - 2], EditorFill::Node, style.markerRadius);
    }
    if (n >= 4) {
        // N(n-1) already has its marker, so the loop stops at N(n-2): five nodes give markers on
        // N2 and N3 and, with the polygon on, the lines N2-N3 and N3-N4.
        for (std::size_t i = 1; i + 2 < n; ++i) {
            Marker(canvas, curve[i], EditorFill::Node, style.markerRadius);
            if (style.drawPolygon)
                DottedLine(canvas, curve[i], curve[i + 1]);
        }
        DrawPieces(canvas, curve, style.steps);
    }
    // For a single node this circle lies exactly over the plain one drawn first.
    Marker(canvas, last, EditorFill::Last, style.markerRadius);
}

void DrawClosedCurve(EditorCanvas& canvas, CurveView curve, const EditorPictureStyle& style) {
    const std::size_t n = curve.Points().size();
    canvas.SelectPen(EditorPen::Dotted);
    canvas.MoveTo(At(curve.Front()));
    // The polygon is one running line: Marker leaves pen and position alone, so each LineTo goes
    // on from the node before. Three nodes give N1-N2 and N2-N3 here and N3-N1 after the loop.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Marker(canvas, curve[i], EditorFill::Node, style.markerRadius);
        if (style.drawPolygon)
            canvas.LineTo(At(curve[i + 1]));
    }
    Marker(canvas, curve.Back(), EditorFill::Node, style.markerRadius);
    // Without the polygon the current position is still N1, and this line has no length.
    canvas.LineTo(At(curve.Front()));
    DrawPieces(canvas, curve, style.steps);
}

} // namespace

void EditorCanvas::LineToSample(float x, float y) {
    LineTo({Truncate(x), Truncate(y)});
}

void DrawEditorGrid(EditorCanvas& canvas, int gridSize) {
    assert(gridSize >= 1 && "the grid size must be at least 1; the profile values are clamped");
    canvas.SelectPen(EditorPen::Grid);
    // A size of 300 draws lines at 0, 300, 600 and 900; the far edge gets one only when the size
    // divides 1000.
    for (int s = 0; s <= kDrawingAreaSize; s += gridSize) {
        canvas.MoveTo({s, 0});
        canvas.LineTo({s, kDrawingAreaSize});
        canvas.MoveTo({0, s});
        canvas.LineTo({kDrawingAreaSize, s});
    }
}

void DrawCurveSegment(EditorCanvas& canvas, const CurvePoint& p0, const CurvePoint& p1,
                      const CurvePoint& p2, const CurvePoint& p3, int steps) {
    SplineStepper<float> stepper(p0, p1, p2, p3, steps);
    // Each piece starts at the node itself, so the truncated end of one piece does not shift the
    // next.
    canvas.MoveTo(At(p1));
    for (int i = 0; i < steps; ++i) {
        stepper.Advance();
        canvas.LineToSample(stepper.X(), stepper.Y());
    }
}

void DrawEditorCurve(EditorCanvas& canvas, CurveView curve, const EditorPictureStyle& style) {
    // Both pictures read the front and back nodes unconditionally.
    if (curve.Empty())
        return;
    if (curve.Closed())
        DrawClosedCurve(canvas, curve, style);
    else
        DrawOpenCurve(canvas, curve, style);
    // Comes last so that red covers the plain or green marker of the same node.
    DrawSelectedMarkers(canvas, curve, style.markerRadius);
}
