/*
 * Walks the primitives of a surface in order and sends each to the sink as a Begin, its vertices
 * and an End. The style chooses which normal and vertex calls are made, but not which vertices are
 * played.
 */
#include "core/preview/MeshPlayer.h"

#include "core/preview/GlSink.h"

GLenum GlPrimitive(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Triangles:
        return GL_TRIANGLES;
    case PrimitiveKind::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveKind::TriangleFan:
        return GL_TRIANGLE_FAN;
    case PrimitiveKind::QuadStrip:
        return GL_QUAD_STRIP;
    }
    return GL_TRIANGLES;
}

namespace {

void PlayNormal(GlSink& sink, const MeshVector& n, bool singlePrecision) {
    if (singlePrecision)
        sink.Normal3f(static_cast<GLfloat>(n.x), static_cast<GLfloat>(n.y),
                      static_cast<GLfloat>(n.z));
    else
        sink.Normal3d(n.x, n.y, n.z);
}

void PlayVertex(GlSink& sink, const MeshVector& p, const PlayStyle& style) {
    // Single precision goes first: with `pointers` set as well, the call is still Vertex3f.
    if (style.singlePrecision) {
        sink.Vertex3f(static_cast<GLfloat>(p.x), static_cast<GLfloat>(p.y),
                      static_cast<GLfloat>(p.z));
    } else if (style.pointers) {
        // This array lives only until the call returns, so a sink that keeps the point must copy
        // the numbers.
        const GLdouble v[3] = {p.x, p.y, p.z};
        sink.Vertex3dv(v);
    } else {
        sink.Vertex3d(p.x, p.y, p.z);
    }
}

} // namespace

void PlaySurface(GlSink& sink, const Mesh& mesh, const MeshSurface& surface,
                 const PlayStyle& style) {
    for (std::uint32_t p = 0; p < surface.primitiveCount; ++p) {
        const MeshPrimitive& primitive = mesh.Primitives()[surface.firstPrimitive + p];
        sink.Begin(GlPrimitive(primitive.kind));
        for (std::uint32_t k = 0; k < primitive.indexCount; ++k) {
            // Surfaces and primitives hold only ranges: a primitive's range lies in the mesh's
            // index list, whose entries name the vertices.
            const std::uint32_t vertex = mesh.Indices()[primitive.firstIndex + k];
            // PerPair sends a normal before vertices 0, 2, 4 and so on, counted anew in each
            // primitive; an odd vertex takes the normal still current in OpenGL, that of its
            // pair's first vertex.
            const bool normal = style.normals == PlayStyle::Normals::PerVertex ||
                                (style.normals == PlayStyle::Normals::PerPair && k % 2 == 0);
            if (normal)
                PlayNormal(sink, mesh.Normal(vertex), style.singlePrecision);
            PlayVertex(sink, mesh.Position(vertex), style);
        }
        sink.End();
    }
}
