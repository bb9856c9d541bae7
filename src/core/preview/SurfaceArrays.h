// A mesh surface laid out as the calls that play it would feed OpenGL: one float position
// (and normal, where the style sends them) per vertex call, primitive after primitive, so
// that drawing the arrays puts the same vertices with the same current normals on the screen
// as the calls themselves.
#pragma once

#include "core/mesh/Mesh.h"
#include "core/preview/MeshPlayer.h"

#include <GL/gl.h>
#include <vector>

struct SurfaceArrays {
    std::vector<GLfloat> positions; // three per vertex
    std::vector<GLfloat> normals;   // three per vertex; empty when the style sends none
    std::vector<GLenum> modes;      // per primitive
    std::vector<GLint> firsts;      // per primitive, the first vertex
    std::vector<GLsizei> counts;    // per primitive

    std::size_t VertexCount() const { return positions.size() / 3; }
};

// Fills `arrays` in one pass, keeping its storage from one call to the next; false when memory
// runs out, `arrays` then empty.
bool FillSurfaceArrays(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style,
                       SurfaceArrays& arrays);
