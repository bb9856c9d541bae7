/*
 * Lays out one surface of a mesh as vertex and index arrays. FillSurfaceArrays finds the range of
 * vertices the surface uses, then PointVertices and PointIndices either point into the mesh or
 * fill the arrays' own rooms. Where they point into the mesh, it must outlive the arrays' use and
 * stay unchanged. A false result can leave the arrays partly filled.
 */
#include "core/preview/SurfaceArrays.h"

#include "core/mesh/BuildMemory.h"

#include <algorithm>
#include <limits>

namespace {

// Indexed vertices carry their own normals, so a surface that sends one normal per pair of
// vertices shares them only where both vertices of every pair have the same one (the prism's
// walls have).
bool PairsShareNormals(const Mesh& mesh, const MeshSurface& surface) {
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        const MeshPrimitive& primitive = mesh.Primitives()[surface.firstPrimitive + p];
        const std::uint32_t* at = mesh.Indices().data() + primitive.firstIndex;
        // Each odd position is compared with the one before it: six indices give the pairs 0-1,
        // 2-3 and 4-5. An unpaired last index is not checked.
        for (std::uint32_t k = 1; k < primitive.indexCount; k += 2)
            if (!(mesh.Normal(at[k]) == mesh.Normal(at[k - 1])))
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

// A vector keeps its capacity when resized, so filling the same arrays again with a surface no
// larger needs no new storage.
template <class T> bool Fit(std::vector<T>& room, std::size_t size) {
    return GrowWithinMemory([&] { room.resize(size); });
}

// A single-precision mesh's vertices are the arrays' layout when the style sends every normal.
bool LaidOutAlready(const Mesh& mesh, const PlayStyle& style) {
    // Six floats mean a position and a normal with no padding, so a pointer to the first position
    // can step through whole vertices.
    static_assert(sizeof(SingleVertex) == 6 * sizeof(GLfloat));
    return mesh.Precision() == MeshPrecision::Single &&
           style.normals == PlayStyle::Normals::PerVertex;
}

bool PointVertices(const Mesh& mesh, std::uint32_t low, std::size_t vertexCount,
                   const PlayStyle& style, SurfaceArrays& arrays) {
    arrays.vertexFloats = vertexCount * arrays.FloatsPerVertex();
    if (LaidOutAlready(mesh, style)) {
        // With no vertices, low still holds its starting maximum and must not be used as an index.
        arrays.vertices = vertexCount == 0 ? nullptr : mesh.SingleVertices()[low].position;
        return true;
    }
    if (!Fit(arrays.vertexRoom, arrays.vertexFloats))
        return false;
    GLfloat* to = arrays.vertexRoom.data();
    // Each pass writes three floats, or six with normals, and vertexFloats has to match that or
    // the writes would run past the room.
    for (std::uint32_t v = 0; v < vertexCount; ++v) {
        to = Put(to, mesh.Position(low + v));
        if (arrays.normals)
            to = Put(to, mesh.Normal(low + v));
    }
    arrays.vertices = arrays.vertexRoom.data();
    return true;
}

// The surface's primitives follow one another in the mesh's indices; counted from vertex 0
// they need no copy.
bool PointIndices(const Mesh& mesh, const MeshSurface& surface, std::uint32_t low,
                  SurfaceArrays& arrays) {
    const MeshPrimitive* primitives = mesh.Primitives().data() + surface.firstPrimitive;
    const std::uint32_t* indices = mesh.Indices().data();
    const std::size_t base = surface.primitiveCount == 0 ? 0 : primitives[0].firstIndex;
    bool inPlace = low == 0;
    std::size_t first = 0;
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        // Every primitive must begin where the last one ended: if the first starts at index 100
        // and has 4 indices, the second must start at 104. One gap sends the whole surface to the
        // copy below.
        inPlace = inPlace && primitives[p].firstIndex == base + first;
        arrays.modes[p] = GlPrimitive(primitives[p].kind);
        arrays.counts[p] = static_cast<GLsizei>(primitives[p].indexCount);
        arrays.firsts[p] = first;
        first += primitives[p].indexCount;
    }
    arrays.indexCount = first;
    if (inPlace) {
        arrays.indices = indices + base;
        return true;
    }
    if (!Fit(arrays.indexRoom, first))
        return false;
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        const std::uint32_t* at = indices + primitives[p].firstIndex;
        // Indices are counted from the lowest vertex used, where the vertex array begins: with low
        // = 20, index 23 becomes 3.
        for (std::uint32_t k = 0; k < primitives[p].indexCount; ++k)
            arrays.indexRoom[arrays.firsts[p] + k] = at[k] - low;
    }
    arrays.indices = arrays.indexRoom.data();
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
        // For an empty primitive minmax_element returns the end pointer, which must not be read.
        if (least != at + primitives[p].indexCount) {
            low = std::min(low, *least);
            high = std::max(high, *most);
        }
        indexCount += primitives[p].indexCount;
    }
    // Set before PointVertices runs, since its copy loop reads this to decide whether a normal
    // follows each position.
    arrays.normals = style.normals != PlayStyle::Normals::None;
    // Vertices 20 to 29 give 10. Without the zero case, the untouched bounds would wrap round to a
    // count of 2.
    const std::size_t vertexCount = indexCount == 0 ? 0 : high - low + 1;
    if (!Fit(arrays.modes, surface.primitiveCount) || !Fit(arrays.counts, surface.primitiveCount) ||
        !Fit(arrays.firsts, surface.primitiveCount))
        return false;
    return PointVertices(mesh, low, vertexCount, style, arrays) &&
           PointIndices(mesh, surface, indexCount == 0 ? 0 : low, arrays);
}
