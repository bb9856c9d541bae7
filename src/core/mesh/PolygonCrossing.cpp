#include "core/mesh/PolygonCrossing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The polygon's points rounded to single precision, and how near two of its edges may come:
// a few float steps at its largest coordinate, so that points one rounding apart meet.
struct StoredPolygon {
    std::vector<Point2> points;
    double tolerance = 0;
};

constexpr double kFloatSteps = 4;

StoredPolygon StoredValues(std::span<const Point2> points) {
    StoredPolygon stored;
    stored.points.reserve(points.size());
    double largest = 0;
    for (const Point2& p : points) {
        const Point2 rounded{static_cast<float>(p.u), static_cast<float>(p.v)};
        largest = std::max({largest, std::abs(rounded.u), std::abs(rounded.v)});
        stored.points.push_back(rounded);
    }
    stored.tolerance = kFloatSteps * FLT_EPSILON * largest;
    return stored;
}

double Cross(const Point2& a, const Point2& b, const Point2& c) {
    return TwiceSignedArea(a, b, c);
}

double SquaredDistanceToSegment(const Point2& p, const Point2& a, const Point2& b) {
    const double du = b.u - a.u, dv = b.v - a.v;
    const double length = du * du + dv * dv;
    double t = length > 0 ? ((p.u - a.u) * du + (p.v - a.v) * dv) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double eu = a.u + t * du - p.u, ev = a.v + t * dv - p.v;
    return eu * eu + ev * ev;
}

// Two edges without a shared point: they cross, or an end of one lies within the tolerance of
// the other. Where the crossing's signs are too close to call, the ends are that near.
bool SegmentsMeet(const Point2& a, const Point2& b, const Point2& c, const Point2& d,
                  double tolerance) {
    const double abc = Cross(a, b, c), abd = Cross(a, b, d);
    const double cda = Cross(c, d, a), cdb = Cross(c, d, b);
    if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) &&
        ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
        return true;
    const double reach = tolerance * tolerance;
    return SquaredDistanceToSegment(c, a, b) <= reach ||
           SquaredDistanceToSegment(d, a, b) <= reach ||
           SquaredDistanceToSegment(a, c, d) <= reach || SquaredDistanceToSegment(b, c, d) <= reach;
}

// Edges meeting at `shared` fold back when the shorter one's far end lies on the longer one,
// within the tolerance.
bool FoldsBack(const Point2& a, const Point2& shared, const Point2& c, double tolerance) {
    const double dot = (a.u - shared.u) * (c.u - shared.u) + (a.v - shared.v) * (c.v - shared.v);
    if (dot <= 0)
        return false;
    const double longer = std::max(std::hypot(a.u - shared.u, a.v - shared.v),
                                   std::hypot(c.u - shared.u, c.v - shared.v));
    return std::abs(Cross(a, shared, c)) <= tolerance * longer;
}

struct Grid {
    double minU, minV, cellU, cellV;
    int size;

    int Cell(double value, double min, double cell) const {
        const int index = cell > 0 ? static_cast<int>((value - min) / cell) : 0;
        return std::clamp(index, 0, size - 1);
    }
};

} // namespace

std::optional<EdgeContact> FindEdgeContact(std::span<const Point2> input) {
    const StoredPolygon stored = StoredValues(input);
    const std::vector<Point2>& points = stored.points;
    const double tolerance = stored.tolerance;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        if (FoldsBack(points[i], points[(i + 1) % n], points[(i + 2) % n], tolerance))
            return EdgeContact{i, (i + 1) % n};
    double minU = points[0].u, maxU = minU, minV = points[0].v, maxV = minV;
    for (const Point2& p : points) {
        minU = std::min(minU, p.u);
        maxU = std::max(maxU, p.u);
        minV = std::min(minV, p.v);
        maxV = std::max(maxV, p.v);
    }
    const int size = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    const Grid grid{minU, minV, (maxU - minU) / size, (maxV - minV) / size, size};
    // The edges of each cell, cell after cell: counted, then placed (a counting sort). An edge
    // reaches as far as the tolerance beyond its ends.
    const std::size_t cellCount = static_cast<std::size_t>(size) * size;
    std::vector<std::uint32_t> start(cellCount + 1, 0);
    std::vector<std::uint32_t> members;
    for (const bool place : {false, true}) {
        std::vector<std::uint32_t> next;
        if (place) {
            for (std::size_t cell = 0; cell < cellCount; ++cell)
                start[cell + 1] += start[cell];
            members.resize(start[cellCount]);
            next.assign(start.begin(), start.end() - 1);
        }
        for (std::size_t e = 0; e < n; ++e) {
            const Point2& a = points[e];
            const Point2& b = points[(e + 1) % n];
            const int u0 = grid.Cell(std::min(a.u, b.u) - tolerance, grid.minU, grid.cellU);
            const int u1 = grid.Cell(std::max(a.u, b.u) + tolerance, grid.minU, grid.cellU);
            const int v0 = grid.Cell(std::min(a.v, b.v) - tolerance, grid.minV, grid.cellV);
            const int v1 = grid.Cell(std::max(a.v, b.v) + tolerance, grid.minV, grid.cellV);
            for (int cu = u0; cu <= u1; ++cu)
                for (int cv = v0; cv <= v1; ++cv) {
                    const std::size_t cell = static_cast<std::size_t>(cu) * size + cv;
                    if (place)
                        members[next[cell]++] = static_cast<std::uint32_t>(e);
                    else
                        ++start[cell + 1];
                }
        }
    }
    for (std::size_t cell = 0; cell < cellCount; ++cell)
        for (std::uint32_t i = start[cell]; i < start[cell + 1]; ++i)
            for (std::uint32_t j = i + 1; j < start[cell + 1]; ++j) {
                const std::size_t e = members[i];
                const std::size_t f = members[j];
                const bool neighbours = (e + 1) % n == f || (f + 1) % n == e;
                if (neighbours)
                    continue;
                if (SegmentsMeet(points[e], points[(e + 1) % n], points[f], points[(f + 1) % n],
                                 tolerance))
                    return EdgeContact{std::min(e, f), std::max(e, f)};
            }
    return std::nullopt;
}
