#include "core/preview/SurfaceArrays.h"

#include <new>
#include <stdexcept>

namespace {

void Clear(SurfaceArrays& arrays) {
    arrays.positions.clear();
    arrays.normals.clear();
    arrays.modes.clear();
    arrays.firsts.clear();
    arrays.counts.clear();
}

bool Size(SurfaceArrays& arrays, std::size_t vertices, std::size_t primitives, bool normals) {
    try {
        arrays.positions.resize(3 * vertices);
        arrays.normals.resize(normals ? 3 * vertices : 0);
        arrays.modes.resize(primitives);
        arrays.firsts.resize(primitives);
        arrays.counts.resize(primitives);
    } catch (const std::bad_alloc&) {
        Clear(arrays);
        return false;
    } catch (const std::length_error&) {
        Clear(arrays);
        return false;
    }
    return true;
}

// Single precision as the float calls take it; the double calls' numbers are narrowed the
// same way by OpenGL itself.
void Put(GLfloat* to, const MeshVector& v) {
    to[0] = static_cast<GLfloat>(v.x);
    to[1] = static_cast<GLfloat>(v.y);
    to[2] = static_cast<GLfloat>(v.z);
}

} // namespace

bool FillSurfaceArrays(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style,
                       SurfaceArrays& arrays) {
    const MeshPrimitive* primitives = mesh.Primitives().data() + surface.firstPrimitive;
    std::size_t vertices = 0;
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p)
        vertices += primitives[p].indexCount;
    const bool withNormals = style.normals != PlayStyle::Normals::None;
    if (!Size(arrays, vertices, surface.primitiveCount, withNormals))
        return false;
    const std::uint32_t* indices = mesh.Indices().data();
    const MeshVector* positions = mesh.Positions().data();
    const MeshVector* normals = mesh.Normals().data();
    GLfloat* position = arrays.positions.data();
    GLfloat* normal = arrays.normals.data();
    GLint first = 0;
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        const MeshPrimitive& primitive = primitives[p];
        arrays.modes[p] = GlPrimitive(primitive.kind);
        arrays.firsts[p] = first;
        arrays.counts[p] = static_cast<GLsizei>(primitive.indexCount);
        first += static_cast<GLint>(primitive.indexCount);
        const std::uint32_t* at = indices + primitive.firstIndex;
        for (std::uint32_t k = 0; k < primitive.indexCount; ++k, position += 3) {
            Put(position, positions[at[k]]);
            if (!withNormals)
                continue;
            // Every second vertex of a pair keeps the normal sent before the first one.
            const bool sent = style.normals == PlayStyle::Normals::PerVertex || k % 2 == 0;
            Put(normal, normals[at[sent ? k : k - 1]]);
            normal += 3;
        }
    }
    return true;
}
