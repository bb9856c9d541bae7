/*
 * Turns one recorded call into a line of text: the function's name, then the arguments of that
 * function, each after a single space. The function alone decides which fields of the record are
 * read, so a field the call has no use for is never printed. Enum arguments go through a table of
 * names, and coordinates through a conversion that ignores the locale.
 */
#include "core/preview/GlCall.h"

#include <charconv>
#include <cstdio>

namespace {

const char* FunctionName(GlFunction function) {
    switch (function) {
    case GlFunction::GenLists:
        return "glGenLists";
    case GlFunction::NewList:
        return "glNewList";
    case GlFunction::EndList:
        return "glEndList";
    case GlFunction::CallList:
        return "glCallList";
    case GlFunction::Begin:
        return "glBegin";
    case GlFunction::End:
        return "glEnd";
    case GlFunction::Normal3f:
        return "glNormal3f";
    case GlFunction::Vertex3f:
        return "glVertex3f";
    case GlFunction::Normal3d:
        return "glNormal3d";
    case GlFunction::Vertex3d:
        return "glVertex3d";
    case GlFunction::Vertex3dv:
        return "glVertex3dv";
    case GlFunction::FrontFace:
        return "glFrontFace";
    case GlFunction::PushMatrix:
        return "glPushMatrix";
    case GlFunction::PopMatrix:
        return "glPopMatrix";
    case GlFunction::Translated:
        return "glTranslated";
    }
    // Each enumerator returns above, so only a value cast from outside the enumeration gets here.
    return "gl?";
}

void AppendEnum(std::string& line, GLenum value) {
    switch (value) {
    case GL_QUAD_STRIP:
        line += "GL_QUAD_STRIP";
        return;
    case GL_TRIANGLES:
        line += "GL_TRIANGLES";
        return;
    case GL_TRIANGLE_STRIP:
        line += "GL_TRIANGLE_STRIP";
        return;
    case GL_TRIANGLE_FAN:
        line += "GL_TRIANGLE_FAN";
        return;
    case GL_LINE_LOOP:
        line += "GL_LINE_LOOP";
        return;
    case GL_COMPILE:
        line += "GL_COMPILE";
        return;
    case GL_CW:
        line += "GL_CW";
        return;
    case GL_CCW:
        line += "GL_CCW";
        return;
    default:
        break;
    }
    // At least four digits, so GL_LINES, which has no name above, comes out as 0x0001. Eight
    // digits with the prefix and the terminator still fit in 16.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    line += text;
}

void AppendNumber(std::string& line, double value) {
    char text[32];
    // Nine significant digits tell any two floats apart; a double may be shortened, 1.0 / 3 to
    // 0.333333333. The longest results, such as -1.23456789e-300, take 16 characters, so the
    // buffer cannot run out.
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
    line += ' ';
    // std::to_chars writes no terminator, so the end has to come from the returned pointer.
    line.append(text, result.ptr);
}

} // namespace

std::string FormatGlCall(const GlCall& call) {
    std::string line = FunctionName(call.function);
    switch (call.function) {
    case GlFunction::GenLists:
    case GlFunction::CallList:
        line += ' ' + std::to_string(call.first);
        break;
    case GlFunction::NewList:
        line += ' ' + std::to_string(call.first) + ' ';
        AppendEnum(line, call.second);
        break;
    case GlFunction::Begin:
    case GlFunction::FrontFace:
        line += ' ';
        // A lone enum is kept in `second`, where NewList has its mode, and `first` stays unused.
        AppendEnum(line, call.second);
        break;
    case GlFunction::Normal3f:
    case GlFunction::Vertex3f:
    case GlFunction::Normal3d:
    case GlFunction::Vertex3d:
    case GlFunction::Vertex3dv:
    case GlFunction::Translated:
        // Vertex3dv prints the three numbers it pointed at, so its line differs from Vertex3d's in
        // the name only.
        for (const double value : call.v)
            AppendNumber(line, value);
        break;
    case GlFunction::EndList:
    case GlFunction::End:
    case GlFunction::PushMatrix:
    case GlFunction::PopMatrix:
        break;
    }
    return line;
}
