// Fills a flat outline with triangles through the GLU tessellator (odd winding rule, so a
// crossing outline leaves its overlaps open), keeping what it emits as data. The only place
// the program calls the tessellator.
#pragma once

#include "core/mesh/Mesh.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

using OutlinePoint = std::array<double, 3>;

struct CapPrimitive {
    PrimitiveKind kind; // Triangles, TriangleStrip or TriangleFan
    // Indices into the outline, then into `added` counted on from the outline's end.
    std::vector<std::uint32_t> indices;
};

struct CapTriangulation {
    std::vector<CapPrimitive> primitives;
    // The points where edges cross, in the order the tessellator asked for them.
    std::vector<OutlinePoint> added;
};

// False when the tessellator could not be made or memory ran out. A cap the tessellator
// cannot fill otherwise keeps what it emitted before its error.
bool TriangulateOutline(std::span<const OutlinePoint> outline, CapTriangulation& cap);
