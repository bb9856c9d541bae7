// Fills a simple polygon with triangles over its own points, for a watertight prism's caps.
#pragma once

#include "core/mesh/SolidOutline.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

using PointTriangle = std::array<std::uint32_t, 3>;

// Triangles over the polygon's own points, counter-clockwise like the polygon; nothing when
// the triangulator needed a point of its own or failed.
std::optional<std::vector<PointTriangle>> TriangulatePolygon(const std::vector<Point2>& points);
