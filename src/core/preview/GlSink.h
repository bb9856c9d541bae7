// The OpenGL 1.1 calls the preview's lists are compiled with, as an interface: the pane's sink
// forwards them to OpenGL, the tests and `vorlan gl-calls` record them and check the exact
// call stream.
#pragma once

#include "core/preview/MeshPlayer.h"

#include <GL/gl.h>

class GlSink {
public:
    virtual ~GlSink() = default;
    virtual GLuint GenLists(GLsizei range) = 0;
    virtual void NewList(GLuint list, GLenum mode) = 0;
    virtual void EndList() = 0;
    virtual void CallList(GLuint list) = 0;
    virtual void Begin(GLenum mode) = 0;
    virtual void End() = 0;
    virtual void Normal3f(GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual void Vertex3f(GLfloat x, GLfloat y, GLfloat z) = 0;
    virtual void Normal3d(GLdouble x, GLdouble y, GLdouble z) = 0;
    virtual void Vertex3d(GLdouble x, GLdouble y, GLdouble z) = 0;
    virtual void Vertex3dv(const GLdouble* v) = 0;
    virtual void FrontFace(GLenum mode) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translated(GLdouble x, GLdouble y, GLdouble z) = 0;

    // A mesh surface, played as PlaySurface plays it; a sink that draws may put the same
    // primitives on the screen by other means.
    virtual void DrawSurface(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style) {
        PlaySurface(*this, mesh, surface, style);
    }
};
