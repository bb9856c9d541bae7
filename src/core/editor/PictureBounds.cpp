/*
 * Finds the bounds of a curve's picture by drawing it: the usual drawing routine runs against a
 * canvas that widens a rectangle instead of painting, and that rectangle is the result.
 */
#include "core/editor/PictureBounds.h"

#include "core/editor/EditorCanvas.h"
#include "core/editor/EditorPicture.h"

#include <algorithm>

namespace {

// Draws nothing; it widens a rectangle around every point the picture reaches.
class BoundsCanvas final : public EditorCanvas {
public:
    void SelectPen(EditorPen) override {}
    void SelectFill(EditorFill) override {}
    void MoveTo(Point point) override { Take(point); }
    void LineTo(Point point) override { Take(point); }
    // The marker's size is ignored, so the bounds follow the node itself.
    void Marker(Point centre, int) override { Take(centre); }

    const std::optional<Rect>& Bounds() const { return m_bounds; }

private:
    void Take(Point point) {
        // The first point sets all four sides; starting from zeros would pull the origin into the
        // result.
        if (!m_bounds) {
            m_bounds = Rect{point.x, point.y, point.x, point.y};
            return;
        }
        m_bounds->left = std::min(m_bounds->left, point.x);
        m_bounds->top = std::min(m_bounds->top, point.y);
        m_bounds->right = std::max(m_bounds->right, point.x);
        m_bounds->bottom = std::max(m_bounds->bottom, point.y);
    }

    std::optional<Rect> m_bounds;
};

} // namespace

std::optional<Rect> PictureBounds(CurveView curve, int steps) {
    BoundsCanvas canvas;
    DrawEditorCurve(canvas, curve, {steps, true, 0});
    return canvas.Bounds();
}
