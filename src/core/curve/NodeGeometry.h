// Measures of the node chain itself, shared by the solids and the exports: the turn of three
// consecutive nodes, which decides which way a solid's faces point, and the nodes' extent.
// All in 64 bits, so that no coordinate a file may hold overflows them.
#pragma once

#include "core/model/Node.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// The turn of n0 and the two nodes after it: positive when they turn one way, negative the
// other, 0 when they lie on a line.
inline std::int64_t TurnCross(const CNode& n0) {
    const CNode& n1 = *n0.next;
    const CNode& n2 = *n1.next;
    return (std::int64_t{n1.x} - n0.x) * (std::int64_t{n2.y} - n1.y) -
           (std::int64_t{n1.y} - n0.y) * (std::int64_t{n2.x} - n1.x);
}

// The extent of a run of nodes: the largest coordinates start from 0 and the smallest from the
// largest 32-bit value, so a run of no nodes has no extent.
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

// A run of nodes' centre and the length that brings it to unit size, in the precision its user
// computes in.
template <class Real> struct NodeFrame {
    Real centreX;
    Real centreY;
    Real scale;
};

template <class Real> NodeFrame<Real> FrameOf(const NodeBounds& bounds, Real scale) {
    return {bounds.CentreX<Real>(), bounds.CentreY<Real>(), scale};
}

// The nodes from `from` up to, but not including, `end` (nullptr: to the end of the chain).
inline NodeBounds MeasureNodes(const CNode* from, const CNode* end = nullptr) {
    NodeBounds bounds;
    for (const CNode* node = from; node != end; node = node->next) {
        bounds.largestX = std::max<std::int64_t>(bounds.largestX, node->x);
        bounds.largestY = std::max<std::int64_t>(bounds.largestY, node->y);
        bounds.smallestX = std::min<std::int64_t>(bounds.smallestX, node->x);
        bounds.smallestY = std::min<std::int64_t>(bounds.smallestY, node->y);
    }
    return bounds;
}
