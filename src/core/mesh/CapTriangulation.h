// Fills a simple polygon with triangles over its own points, for a watertight prism's caps.
#pragma once

#include "core/mesh/SolidOutline.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

using PointTriangle = std::array<std::uint32_t, 3>;

// Triangles over the polygon's own points, counter-clockwise like the polygon, none of them
// flat at the points' single-precision values, and each edge of the polygon an edge of one
// triangle; nothing when the polygon, at those values, is not simple or memory ran out.
std::optional<std::vector<PointTriangle>> TriangulatePolygon(const std::vector<Point2>& points);
