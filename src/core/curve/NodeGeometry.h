// Measures of the curve's points themselves, shared by the solids and the exports: the turn
// of three consecutive points, which decides which way a solid's faces point, and the points'
// extent. Wide enough that no coordinate a file may hold overflows them.
#pragma once

#include "core/model/Curve.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

// The turn of three points in order: 1 when they turn one way, -1 the other, 0 when they lie
// on a line. The products of two 33-bit differences need more than 64 bits.
inline std::int64_t TurnCross(const CurvePoint& n0, const CurvePoint& n1, const CurvePoint& n2) {
    __extension__ using Wide = __int128;
    const Wide cross = Wide{std::int64_t{n1.x} - n0.x} * (std::int64_t{n2.y} - n1.y) -
                       Wide{std::int64_t{n1.y} - n0.y} * (std::int64_t{n2.x} - n1.x);
    return (cross > 0) - (cross < 0);
}

// The extent of a run of points: the largest coordinates start from 0 and the smallest from
// the largest 32-bit value, so a run of no points has no extent.
struct NodeBounds {
    std::int64_t largestX = 0;
    std::int64_t largestY = 0;
    std::int64_t smallestX = std::numeric_limits<std::int32_t>::max();
    std::int64_t smallestY = std::numeric_limits<std::int32_t>::max();

    std::int64_t Width() const { return largestX - smallestX; }
    std::int64_t Height() const { return largestY - smallestY; }
    std::int64_t LargerSide() const { return std::max(Width(), Height()); }
    // The middle of the box, in the precision its user computes in.
    template <class Real> Real CentreX() const {
        return static_cast<Real>(smallestX) + static_cast<Real>(Width()) / 2;
    }
    template <class Real> Real CentreY() const {
        return static_cast<Real>(smallestY) + static_cast<Real>(Height()) / 2;
    }
};

// A run of points' centre and the length that brings it to unit size, in the precision its user
// computes in.
template <class Real> struct NodeFrame {
    Real centreX;
    Real centreY;
    Real scale;
};

template <class Real> NodeFrame<Real> FrameOf(const NodeBounds& bounds, Real scale) {
    return {bounds.CentreX<Real>(), bounds.CentreY<Real>(), scale};
}

inline NodeBounds MeasureNodes(std::span<const CurvePoint> points) {
    NodeBounds bounds;
    for (const CurvePoint& point : points) {
        bounds.largestX = std::max<std::int64_t>(bounds.largestX, point.x);
        bounds.largestY = std::max<std::int64_t>(bounds.largestY, point.y);
        bounds.smallestX = std::min<std::int64_t>(bounds.smallestX, point.x);
        bounds.smallestY = std::min<std::int64_t>(bounds.smallestY, point.y);
    }
    return bounds;
}
