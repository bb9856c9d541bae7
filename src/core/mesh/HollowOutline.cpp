#include "core/mesh/HollowOutline.h"

#include "core/mesh/PolygonCrossing.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

constexpr const char* kNeedsOpenProfile =
    "   Only an open profile can be hollowed!\nA closed profile has no top to open: export "
    "it without a wall.";
constexpr const char* kNeedsOpening =
    "   The profile has no opening to hollow through!\nEnd it off the axis at the top: the "
    "flat cap there becomes the opening.";
constexpr const char* kWallDoesNotFit =
    "   The wall does not fit inside the profile!\nMake the wall thinner or the opening "
    "wider: there is no room left for a hollow.";

// Clipper's fast integer range; the outline is scaled into a quarter of it, leaving room for
// the mirrored half and the extensions past the caps.
constexpr double kIntegerReach = 0.25 * 1073741823.0;
// How far a round join may stray from the true arc, as a share of the wall.
constexpr double kArcShare = 0.005;

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

// The axis edge of an open profile's outline: its two ends on the axis, lower and upper.
struct AxisEdge {
    std::size_t low;
    std::size_t high;
};

std::optional<AxisEdge> FindAxisEdge(const std::vector<Point2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = (i + 1) % n;
        if (points[i].u == 0 && points[k].u == 0)
            return points[i].v < points[k].v ? AxisEdge{i, k} : AxisEdge{k, i};
    }
    return std::nullopt;
}

// The off-axis neighbour of an axis point: the rim of the cap the point closes.
const Point2& CapRim(const std::vector<Point2>& points, const AxisEdge& edge, std::size_t end) {
    const std::size_t n = points.size();
    const std::size_t other = end == edge.low ? edge.high : edge.low;
    const std::size_t before = (end + n - 1) % n;
    return points[before == other ? (end + 1) % n : before];
}

class IntegerPlane {
public:
    explicit IntegerPlane(double reach) : m_factor(kIntegerReach / reach) {}

    cInt ToInteger(double value) const { return static_cast<cInt>(std::llround(value * m_factor)); }
    double ToOutline(cInt value) const { return static_cast<double>(value) / m_factor; }
    double Factor() const { return m_factor; }

    Path ToPath(const std::vector<Point2>& points, double mirror) const {
        Path path;
        path.reserve(points.size());
        for (const Point2& p : points)
            path.push_back({ToInteger(mirror * p.u), ToInteger(p.v)});
        if (mirror < 0)
            std::reverse(path.begin(), path.end());
        return path;
    }

    Path Box(double u0, double v0, double u1, double v1) const {
        const cInt a = ToInteger(u0), b = ToInteger(v0), c = ToInteger(u1), d = ToInteger(v1);
        return {{a, b}, {c, b}, {c, d}, {a, d}};
    }

private:
    double m_factor;
};

Paths Combine(ClipperLib::ClipType type, const Paths& subject, const Paths& clip) {
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    Paths result;
    clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

double HighestV(const Path& path) {
    cInt top = path.front().Y;
    for (const IntPoint& p : path)
        top = std::max(top, p.Y);
    return static_cast<double>(top);
}

// The outline's points back from the integer plane, without points that would coincide once
// written as floats, counter-clockwise.
std::vector<Point2> ToOutline(const Path& path, const IntegerPlane& plane) {
    std::vector<Point2> points;
    points.reserve(path.size());
    const auto same = [](const Point2& a, const Point2& b) {
        return static_cast<float>(a.u) == static_cast<float>(b.u) &&
               static_cast<float>(a.v) == static_cast<float>(b.v);
    };
    for (const IntPoint& p : path) {
        const Point2 point{plane.ToOutline(p.X), plane.ToOutline(p.Y)};
        if (points.empty() || !same(points.back(), point))
            points.push_back(point);
    }
    while (points.size() > 1 && same(points.front(), points.back()))
        points.pop_back();
    if (RunsClockwise(points))
        std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

std::string HollowOutline(SolidOutline& outline, const VesselWalls& walls) {
    const std::vector<Point2>& points = outline.points;
    const std::optional<AxisEdge> axis = FindAxisEdge(points);
    if (!axis)
        return kNeedsOpenProfile;
    const Point2& top = points[axis->high];
    const Point2& mouth = CapRim(points, *axis, axis->high);
    if (mouth.u == 0 || mouth.v != top.v)
        return kNeedsOpening;
    const Point2& bottom = points[axis->low];
    const Point2& foot = CapRim(points, *axis, axis->low);

    double reach = walls.wall + walls.bottom;
    for (const Point2& p : points)
        reach = std::max({reach, p.u, std::abs(p.v)});
    const IntegerPlane plane(4 * reach);

    // The profile mirrored across the axis, and carried on past the caps, so that only the
    // profile itself keeps the cavity at a wall's distance: the axis is no surface, the top
    // cap opens and the bottom's thickness is set apart.
    const double past = 2 * walls.wall + walls.bottom + (top.v - bottom.v);
    Paths body{plane.ToPath(points, 1), plane.ToPath(points, -1),
               plane.Box(-mouth.u, top.v, mouth.u, top.v + past)};
    if (foot.v == bottom.v && foot.u != 0)
        body.push_back(plane.Box(-foot.u, bottom.v - past, foot.u, bottom.v));
    body = Combine(ClipperLib::ctUnion, body, {});

    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = walls.wall * kArcShare * plane.Factor();
    offset.AddPaths(body, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    Paths inside;
    offset.Execute(inside, -walls.wall * plane.Factor());
    const Paths cavities =
        Combine(ClipperLib::ctIntersection, inside,
                {plane.Box(0, bottom.v + walls.bottom, reach * 2, top.v + past)});

    // Only a cavity that opens at the top is kept: one closed inside a thick foot or stem
    // would be a void the printer cannot clear, and the solid there is sound as it is.
    Paths opening;
    const auto topLevel = static_cast<double>(plane.ToInteger(top.v));
    for (const Path& cavity : cavities)
        if (HighestV(cavity) > topLevel)
            opening.push_back(cavity);
    if (opening.empty())
        return kWallDoesNotFit;
    Paths vessel = Combine(ClipperLib::ctDifference, {plane.ToPath(points, 1)}, opening);
    ClipperLib::CleanPolygons(vessel);
    if (vessel.size() != 1)
        return kWallDoesNotFit;

    std::vector<Point2> hollowed = ToOutline(vessel.front(), plane);
    if (hollowed.size() < 3 || CrossesItself(hollowed))
        return kWallDoesNotFit;
    outline.crease = SharpTurns(hollowed);
    for (std::size_t i = 0; i < hollowed.size(); ++i)
        if (hollowed[i].u == 0)
            outline.crease[i] = true; // a pole: each edge keeps its own normal
    outline.points = std::move(hollowed);
    return {};
}
