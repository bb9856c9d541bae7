// The closed outline a watertight solid is made from, in scene units: for a lathe the region
// between the sampled profile and the axis (u from the axis, v up), for a prism the sampled
// outline seen from above. Tracing refuses curves that would not bound a solid.
#pragma once

#include "core/mesh/MeshOptions.h"
#include "core/model/Curve.h"

#include <cstddef>
#include <string>
#include <vector>

struct Point2 {
    double u;
    double v;
};

struct SolidOutline {
    // Counter-clockwise, no point repeated, the closing edge from the last point to the first.
    std::vector<Point2> points;
    // Per point: its two edges keep their own normals (a cap's rim, a pole, a sharp turn).
    std::vector<bool> crease;
};

struct OutlineTrace {
    SolidOutline outline;
    std::string refusal; // empty when the outline bounds a solid
};

OutlineTrace TraceOutline(CurveView curve, const MeshOptions& options);

// The outward unit normal of the edge from one point to the next, for a counter-clockwise
// outline.
Point2 EdgeNormal(const Point2& from, const Point2& to);
// The mean of the normals of the two edges that meet at point i.
Point2 SmoothNormal(const std::vector<Point2>& points, std::size_t i);

// Per point: whether its two edges turn too sharply to share a normal.
std::vector<bool> SharpTurns(const std::vector<Point2>& points);

// Twice the signed area: positive for a counter-clockwise polygon.
double TwiceSignedArea(const std::vector<Point2>& points);
// Twice the signed area of the triangle abc: positive when it turns counter-clockwise.
inline double TwiceSignedArea(const Point2& a, const Point2& b, const Point2& c) {
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// Whether the outline, closed by its last edge, runs clockwise: a surface swept from its points
// in their order would face inward.
bool RunsClockwise(const std::vector<Point2>& outline);
// Whether the lathe's outline of the curve at this many samples a piece runs clockwise: a
// closed profile as it is, an open one closed along the axis, whatever it crosses or reaches.
// By this every surface swept around the axis from the profile as drawn tells its outside.
bool LatheOutlineClockwise(CurveView curve, int steps);
