// A GlSink that draws nothing, for a preview without an OpenGL context: the builders still
// run, so the culling decision and their memory reports stay as they would be, but no list
// is ever allocated.
#pragma once

#include "core/preview/GlSink.h"

class NullGlSink : public GlSink {
public:
    GLuint GenLists(GLsizei) override { return 0; }
    void NewList(GLuint, GLenum) override {}
    void EndList() override {}
    void CallList(GLuint) override {}
    void Begin(GLenum) override {}
    void End() override {}
    void Normal3f(GLfloat, GLfloat, GLfloat) override {}
    void Vertex3f(GLfloat, GLfloat, GLfloat) override {}
    void Normal3d(GLdouble, GLdouble, GLdouble) override {}
    void Vertex3d(GLdouble, GLdouble, GLdouble) override {}
    void Vertex3dv(const GLdouble*) override {}
    void FrontFace(GLenum) override {}
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Translated(GLdouble, GLdouble, GLdouble) override {}
};
