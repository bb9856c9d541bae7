// Where the editor's curve space lies in its window: the scroll offset and the scale that the
// view, the picture, the tools' feedback and the hit tests share, and the hit tolerances,
// which the user sees in screen pixels and the hit tests need in curve units.
#pragma once

#include "core/model/Point.h"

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

    // Unscrolled, at scale 1.
    EditorViewport();
    // The viewport of a window that neither scrolls nor zooms.
    static const EditorViewport& Identity();

    // The scroll bars' values: the pixel of the scrolled picture at the window's corner.
    void SetScroll(ScreenPoint scroll) { m_scroll = scroll; }
    Scale GetScale() const { return m_scale; }
    void SetScale(Scale scale);

    // The pixel that shows `curve`; magnified, the top-left one of its square.
    ScreenPoint ToScreen(Point curve) const;
    // The curve point the pixel shows; reduced, the top-left one of those it covers. At
    // scale 1 it is the pixel plus the scroll offset.
    Point ToCurve(ScreenPoint screen) const;

    // The pixel tolerances in curve units, worked out when the scale changes and rounded up
    // to whole units, so that no pixel within them misses: 3 and 5 at scale 1, 2 and 3 at 2,
    // 6 and 10 at 1/2.
    const HitTolerance& Tolerance() const { return m_tolerance; }

private:
    ScreenPoint m_scroll;
    Scale m_scale;
    HitTolerance m_tolerance;
};
