// The tests' way to lay a whole curve at once: a curve value through the points, none of them
// selected, for ReplaceCurve or for a consumer directly.
#pragma once

#include "core/model/Curve.h"
#include "core/model/Point.h"

#include <vector>

inline Curve CurveOf(const std::vector<Point>& points, bool closed = false) {
    Curve curve{{}, closed};
    curve.points.reserve(points.size());
    for (const Point& point : points)
        curve.points.push_back({point.x, point.y, 0});
    return curve;
}

// A closed five-pointed star of ten nodes, the outline the prism and scene tests share.
inline const Curve& StarOutline() {
    static const Curve star = CurveOf({{500, 100},
                                       {600, 400},
                                       {900, 450},
                                       {650, 650},
                                       {750, 950},
                                       {500, 780},
                                       {250, 950},
                                       {350, 650},
                                       {100, 450},
                                       {400, 400}},
                                      true);
    return star;
}
