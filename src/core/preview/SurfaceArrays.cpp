#include "core/preview/SurfaceArrays.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace {

// Indexed vertices carry their own normals, so a surface that sends one normal per pair of
// vertices shares them only where both vertices of every pair have the same one (the prism's
// walls have).
bool PairsShareNormals(const Mesh& mesh, const MeshSurface& surface) {
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        const MeshPrimitive& primitive = mesh.Primitives()[surface.firstPrimitive + p];
        const std::uint32_t* at = mesh.Indices().data() + primitive.firstIndex;
        for (std::uint32_t k = 1; k < primitive.indexCount; k += 2)
            if (!(mesh.Normals()[at[k]] == mesh.Normals()[at[k - 1]]))
                return false;
    }
    return true;
}

// Narrowed as OpenGL narrows the double calls' numbers; the float calls' are floats already.
GLfloat* Put(GLfloat* to, const MeshVector& v) {
    to[0] = static_cast<GLfloat>(v.x);
    to[1] = static_cast<GLfloat>(v.y);
    to[2] = static_cast<GLfloat>(v.z);
    return to + 3;
}

bool Size(SurfaceArrays& arrays, std::size_t vertexFloats, std::size_t indices,
          std::size_t primitives) {
    try {
        arrays.vertices.resize(vertexFloats);
        arrays.indices.resize(indices);
        arrays.modes.resize(primitives);
        arrays.counts.resize(primitives);
        arrays.firsts.resize(primitives);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

} // namespace

bool FillSurfaceArrays(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style,
                       SurfaceArrays& arrays) {
    if (style.normals == PlayStyle::Normals::PerPair && !PairsShareNormals(mesh, surface))
        return false;
    const MeshPrimitive* primitives = mesh.Primitives().data() + surface.firstPrimitive;
    const std::uint32_t* indices = mesh.Indices().data();
    std::uint32_t low = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t high = 0;
    std::size_t indexCount = 0;
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        const std::uint32_t* at = indices + primitives[p].firstIndex;
        const auto [least, most] = std::minmax_element(at, at + primitives[p].indexCount);
        if (least != at + primitives[p].indexCount) {
            low = std::min(low, *least);
            high = std::max(high, *most);
        }
        indexCount += primitives[p].indexCount;
    }
    arrays.normals = style.normals != PlayStyle::Normals::None;
    const std::size_t vertexCount = indexCount == 0 ? 0 : high - low + 1;
    if (!Size(arrays, vertexCount * arrays.FloatsPerVertex(), indexCount, surface.primitiveCount))
        return false;
    GLfloat* to = arrays.vertices.data();
    for (std::size_t v = 0; v < vertexCount; ++v) {
        to = Put(to, mesh.Positions()[low + v]);
        if (arrays.normals)
            to = Put(to, mesh.Normals()[low + v]);
    }
    std::size_t first = 0;
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        arrays.modes[p] = GlPrimitive(primitives[p].kind);
        arrays.counts[p] = static_cast<GLsizei>(primitives[p].indexCount);
        arrays.firsts[p] = first;
        const std::uint32_t* at = indices + primitives[p].firstIndex;
        for (std::uint32_t k = 0; k < primitives[p].indexCount; ++k)
            arrays.indices[first + k] = at[k] - low;
        first += primitives[p].indexCount;
    }
    return true;
}
