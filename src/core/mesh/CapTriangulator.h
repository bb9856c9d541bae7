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

// The cap's primitives (Triangles, TriangleStrip or TriangleFan) over one array of indices:
// into the outline, then into `added` counted on from the outline's end. The tessellator's
// callbacks write straight into it.
struct CapTriangulation {
    std::vector<MeshPrimitive> primitives;
    std::vector<std::uint32_t> indices;
    // The points where edges cross, in the order the tessellator asked for them.
    std::vector<OutlinePoint> added;
};

// False when the tessellator could not be made or memory ran out. A cap the tessellator
// cannot fill otherwise keeps what it emitted before its error. The triangulation's storage
// is kept from one call to the next.
bool TriangulateOutline(std::span<const OutlinePoint> outline, CapTriangulation& cap);
