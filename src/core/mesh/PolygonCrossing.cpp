// Whether a closed polygon is simple. Edges are binned into a uniform grid over the bounding
// box, so only edges that share a cell are compared: a profile of thousands of samples is
// checked in about linear time.
#include "core/mesh/SolidOutline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

int Orientation(const Point2& a, const Point2& b, const Point2& c) {
    const double cross = TwiceSignedArea(a, b, c);
    return (cross > 0) - (cross < 0);
}

// c lies on the segment ab, given that the three are collinear.
bool WithinSpan(const Point2& a, const Point2& b, const Point2& c) {
    return std::min(a.u, b.u) <= c.u && c.u <= std::max(a.u, b.u) && std::min(a.v, b.v) <= c.v &&
           c.v <= std::max(a.v, b.v);
}

bool SegmentsMeet(const Point2& a, const Point2& b, const Point2& c, const Point2& d) {
    const int o1 = Orientation(a, b, c);
    const int o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a);
    const int o4 = Orientation(c, d, b);
    if (o1 != o2 && o3 != o4)
        return true;
    return (o1 == 0 && WithinSpan(a, b, c)) || (o2 == 0 && WithinSpan(a, b, d)) ||
           (o3 == 0 && WithinSpan(c, d, a)) || (o4 == 0 && WithinSpan(c, d, b));
}

// Edges i and i + 1 share a point; they fold back when the next edge turns straight back.
bool FoldsBack(const Point2& a, const Point2& shared, const Point2& c) {
    if (Orientation(a, shared, c) != 0)
        return false;
    return (a.u - shared.u) * (c.u - shared.u) + (a.v - shared.v) * (c.v - shared.v) > 0;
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

bool CrossesItself(const std::vector<Point2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        if (FoldsBack(points[i], points[(i + 1) % n], points[(i + 2) % n]))
            return true;
    double minU = points[0].u, maxU = minU, minV = points[0].v, maxV = minV;
    for (const Point2& p : points) {
        minU = std::min(minU, p.u);
        maxU = std::max(maxU, p.u);
        minV = std::min(minV, p.v);
        maxV = std::max(maxV, p.v);
    }
    const int size = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    const Grid grid{minU, minV, (maxU - minU) / size, (maxV - minV) / size, size};
    // The edges of each cell, cell after cell: counted, then placed (a counting sort).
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
            const int u0 = grid.Cell(std::min(a.u, b.u), grid.minU, grid.cellU);
            const int u1 = grid.Cell(std::max(a.u, b.u), grid.minU, grid.cellU);
            const int v0 = grid.Cell(std::min(a.v, b.v), grid.minV, grid.cellV);
            const int v1 = grid.Cell(std::max(a.v, b.v), grid.minV, grid.cellV);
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
                if (SegmentsMeet(points[e], points[(e + 1) % n], points[f], points[(f + 1) % n]))
                    return true;
            }
    return false;
}
