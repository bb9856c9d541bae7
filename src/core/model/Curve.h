// The curve as a value: its points in order with their selection marks, and whether it is
// closed. The builders and the writers read it through a CurveView; the document hands one
// out and takes one back as a single undo step, while its own chain of nodes stays what the
// editing works on.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct CurvePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t mark = 0; // any non-zero value counts as selected, as a node's does
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

struct Curve {
    std::vector<CurvePoint> points;
    bool closed = false;
    friend bool operator==(const Curve&, const Curve&) = default;
};

// A look at a run of points as a curve: free to make and to pass, so that a consumer may read
// a closed curve as an open one without a copy. It does not own the points; keep the curve it
// looks at alive while it is used.
class CurveView {
public:
    CurveView() = default;
    CurveView(std::span<const CurvePoint> points, bool closed)
        : m_points(points), m_closed(closed) {}
    CurveView(const Curve& curve) : m_points(curve.points), m_closed(curve.closed) {}

    std::span<const CurvePoint> Points() const { return m_points; }
    bool Closed() const { return m_closed; }
    // Files announce their node count in 32 bits, so no curve has more points than an int holds.
    int Count() const { return static_cast<int>(m_points.size()); }
    bool Empty() const { return m_points.empty(); }
    const CurvePoint& operator[](std::size_t i) const {
        assert(i < m_points.size() && "a curve point index lies within the curve");
        return m_points[i];
    }
    const CurvePoint& Front() const { return (*this)[0]; }
    const CurvePoint& Back() const { return (*this)[m_points.size() - 1]; }
    // The same points, read as an open curve.
    CurveView Opened() const { return {m_points, false}; }

private:
    std::span<const CurvePoint> m_points;
    bool m_closed = false;
};
