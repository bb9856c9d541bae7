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
