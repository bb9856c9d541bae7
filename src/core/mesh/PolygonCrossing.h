// Whether a closed polygon is simple, decided on its points as single precision holds them,
// which is how every mesh keeps them: two edges closer than a few float steps touch, and a
// touch counts as a crossing. Edges are binned into a uniform grid over the bounding box, so
// only edges that share a cell are compared: an outline of hundreds of thousands of samples is
// checked in about linear time, quick enough to ask before tessellating one.
#pragma once

#include "core/mesh/SolidOutline.h"

#include <cstddef>
#include <optional>
#include <span>

// Two edges of a closed polygon that meet; edge i runs from point i to the next one, the last
// back to the first.
struct EdgeContact {
    std::size_t first;
    std::size_t second;
};

// Two edges that cross, touch or run back over each other; nothing for a simple polygon.
std::optional<EdgeContact> FindEdgeContact(std::span<const Point2> points);

inline bool CrossesItself(std::span<const Point2> points) {
    return FindEdgeContact(points).has_value();
}
