// A line of the editor's picture cut to a box just around the window. The rasteriser's time
// for a wide antialiased line grows with its length, also where the window does not show it:
// zoomed in, or through a node read from a file millions of pixels away, a repaint took
// seconds. Cut outside the window, the line looks the same.
#pragma once

#include <span>
#include <vector>

// A point of the window in pixels, between whole ones.
struct ScreenSample {
    double x = 0;
    double y = 0;
    friend bool operator==(const ScreenSample&, const ScreenSample&) = default;
};

struct ScreenBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // On the edge counts as within, as ClipPolyline keeps it.
    bool Holds(ScreenSample p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

// The runs of the polyline through `points` that lie in `box`, in order: a point within it
// is kept as it is, a segment that crosses its edge ends or starts at the crossing, and what
// lies outside is left out. A polyline within the box is one run of its own points.
std::vector<std::vector<ScreenSample>> ClipPolyline(std::span<const ScreenSample> points,
                                                    const ScreenBox& box);
