// Plays a mesh surface into a GlSink as immediate-mode primitives, with the calls the preview's
// lists are made of.
#pragma once

#include "core/mesh/Mesh.h"

#include <GL/gl.h>

class GlSink;

struct PlayStyle {
    // Single: Normal3f and Vertex3f; Double: Normal3d and Vertex3d (Vertex3dv with `pointers`).
    bool singlePrecision = false;
    enum class Normals { PerVertex, PerPair, None } normals = Normals::PerVertex;
    bool pointers = false;
};

GLenum GlPrimitive(PrimitiveKind kind);

void PlaySurface(GlSink& sink, const Mesh& mesh, const MeshSurface& surface,
                 const PlayStyle& style);
