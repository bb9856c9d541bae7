// Where the editor's curve space lies in its window: the scroll offset and the scale that the
// view, the picture, the tools' feedback and the hit tests share, and the hit tolerances,
// which the user sees in screen pixels and the hit tests need in curve units.
#pragma once

#include "core/model/Point.h"
#include "core/model/Rect.h"

#include <cstdint>

// A pixel of the editor's window, counted from its top-left corner.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// How near, in curve units, the mouse point must come for a hit.
struct HitTolerance {
    int node = 0;    // along each axis
    int segment = 0; // from the sampled piece
};

class EditorViewport {
public:
    // `pixels` screen pixels show `units` curve units. Only whole magnifications (units 1)
    // and whole reductions (pixels 1) are allowed, from 1/8 to 16: then a curve point's pixel
    // leads back to the point when magnified, and a pixel's curve point leads back to the
    // pixel when reduced, and all of it is exact integer arithmetic.
    struct Scale {
        int pixels = 1;
        int units = 1;
        double Factor() const { return static_cast<double>(pixels) / units; }
    };

    static constexpr int kNodeTolerancePixels = 3;
    static constexpr int kSegmentTolerancePixels = 5;
    // Room left of the axis and above the top edge, so that a marker on either shows whole.
    static constexpr int kMarginPixels = 16;

    // The zoom steps double and halve, from 1/8 to 16; a scale between two steps goes to the
    // nearer one in that direction, and the ends stay where they are.
    static Scale ZoomedIn(Scale scale);
    static Scale ZoomedOut(Scale scale);
    // The largest scale at which `bounds` (in curve units, right and bottom included) fits
    // in `width` × `height` pixels with `border` pixels around it; 1/8 when none does.
    static Scale FittingScale(const Rect& bounds, int width, int height, int border);

    // Unscrolled, at scale 1.
    EditorViewport();
    // The viewport of a window that neither scrolls nor zooms.
    static const EditorViewport& Identity();

    // The scroll bars' values: the pixel of the scrolled picture at the window's corner.
    void SetScroll(ScreenPoint scroll) { m_scroll = scroll; }
    ScreenPoint Scroll() const { return m_scroll; }
    Scale GetScale() const { return m_scale; }
    void SetScale(Scale scale);

    // The pixel that shows `curve`; magnified, the top-left one of its square.
    ScreenPoint ToScreen(Point curve) const;
    // The curve point the pixel shows; reduced, the top-left one of those it covers. At
    // scale 1 it is the pixel plus the scroll offset.
    Point ToCurve(ScreenPoint screen) const;
    // Where the picture draws `curve`: magnified, the middle pixel of its square (right of
    // and below the middle when the square has no middle pixel), so that a marker sits amid
    // the pixels that pick it; else the pixel ToScreen gives.
    ScreenPoint ToScreenMiddle(Point curve) const;
    // The same for a point between curve units, for drawing that need not keep to whole
    // pixels.
    double ToScreenX(double curveX) const;
    double ToScreenY(double curveY) const;

    // The scroll at which `scale` shows, at `pixel`, the curve point that the pixel shows
    // now; the middle of the pixel stays within the pixel, so that a magnification keeps
    // the point under it and a reduction shows it in the pixel that covers it.
    ScreenPoint ScrollKeeping(ScreenPoint pixel, Scale scale) const;
    // The scroll that puts the middle of `bounds` in the middle of the window.
    ScreenPoint ScrollCentring(const Rect& bounds, int width, int height) const;

    // The scroll bars' ranges for a window of `width` × `height` pixels: from the margin
    // before the axis and the top edge to where the window shows the area's far edge.
    struct ScrollRange {
        int minimum = 0;
        int maximum = 0;
    };
    ScrollRange HorizontalRange(int width) const;
    // The pixels across the drawing area, the last one partly covered included.
    int AreaPixels() const;
    ScrollRange VerticalRange(int height) const;

    // The spacing, a multiple of `gridSize`, of the grid lines drawn: every line at scale 1
    // and above; reduced, every second, third, ... line, so that they stand at least eight
    // pixels apart and the grid does not fill the area.
    int DrawnGridSize(int gridSize) const;

    // The pixel tolerances in curve units, worked out when the scale changes and rounded up
    // to whole units, so that no pixel within them misses: 3 and 5 at scale 1, 2 and 3 at 2,
    // 6 and 10 at 1/2.
    const HitTolerance& Tolerance() const { return m_tolerance; }

private:
    ScreenPoint m_scroll;
    Scale m_scale;
    HitTolerance m_tolerance;
};
