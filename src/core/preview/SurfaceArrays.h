// A mesh surface laid out for vertex buffers: the run of vertices it uses, in single
// precision, and its primitives as indices counted from the first of them. Drawn indexed,
// the arrays put the same vertices with the same normals on the screen as the calls that
// play the surface, each shared vertex once.
#pragma once

#include "core/mesh/Mesh.h"
#include "core/preview/MeshPlayer.h"

#include <GL/gl.h>
#include <vector>

struct SurfaceArrays {
    // Position, then the normal where the style sends normals, per vertex: the mesh's own
    // vertices where they are laid out so already, else `vertexRoom`.
    const GLfloat* vertices = nullptr;
    std::size_t vertexFloats = 0;
    bool normals = false;
    // The mesh's own indices where they count from the surface's first vertex, else
    // `indexRoom`.
    const GLuint* indices = nullptr;
    std::size_t indexCount = 0;
    std::vector<GLenum> modes;       // per primitive
    std::vector<GLsizei> counts;     // per primitive
    std::vector<std::size_t> firsts; // per primitive, its first place in `indices`

    std::vector<GLfloat> vertexRoom;
    std::vector<GLuint> indexRoom;

    std::size_t FloatsPerVertex() const { return normals ? 6 : 3; }
};

// Fills `arrays` in one pass over the surface, keeping its storage from one call to the next;
// what they point into stays valid while the mesh is unchanged.
// False when memory runs out, or when a normal per pair of vertices differs within a pair (an
// indexed vertex has only its own normal); the surface must then be played call by call.
bool FillSurfaceArrays(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style,
                       SurfaceArrays& arrays);
