// One call the preview's lists made on a GlSink, kept as data, and its one-line text: the
// function name first, enums by name, numbers as "%.9g" in any locale.
#pragma once

#include <GL/gl.h>
#include <array>
#include <cstdint>
#include <string>

enum class GlFunction : std::uint8_t {
    GenLists,
    NewList,
    EndList,
    CallList,
    Begin,
    End,
    Normal3f,
    Vertex3f,
    Normal3d,
    Vertex3d,
    Vertex3dv,
    FrontFace,
    PushMatrix,
    PopMatrix,
    Translated,
};

struct GlCall {
    GlFunction function;
    // The integer arguments: a list handle or range, then NewList's mode; or the one enum.
    GLuint first = 0;
    GLenum second = 0;
    // The three numbers of the vector calls, single-precision ones widened exactly.
    std::array<double, 3> v{};
};

// "glVertex3f 0.5 0 -0.25", "glBegin GL_QUAD_STRIP", "glNewList 1 GL_COMPILE", ...
std::string FormatGlCall(const GlCall& call);
