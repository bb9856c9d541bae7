// The GlSink of the preview pane: every call goes straight to the current OpenGL context.
#pragma once

#include "core/preview/GlSink.h"
#include "core/preview/SurfaceArrays.h"

// How the sink puts a mesh surface into OpenGL: as vertex arrays drawn in one call per
// primitive, or vertex by vertex as the played calls (the same picture, far slower to compile).
enum class SurfaceDrawing { Arrays, Immediate };

class OpenGlSink : public GlSink {
public:
    explicit OpenGlSink(SurfaceDrawing drawing = SurfaceDrawing::Arrays) : m_drawing(drawing) {}
    GLuint GenLists(GLsizei range) override;
    void NewList(GLuint list, GLenum mode) override;
    void EndList() override;
    void CallList(GLuint list) override;
    void Begin(GLenum mode) override;
    void End() override;
    void Normal3f(GLfloat x, GLfloat y, GLfloat z) override;
    void Vertex3f(GLfloat x, GLfloat y, GLfloat z) override;
    void Normal3d(GLdouble x, GLdouble y, GLdouble z) override;
    void Vertex3d(GLdouble x, GLdouble y, GLdouble z) override;
    void Vertex3dv(const GLdouble* v) override;
    void FrontFace(GLenum mode) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Translated(GLdouble x, GLdouble y, GLdouble z) override;
    void DrawSurface(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style) override;

private:
    SurfaceDrawing m_drawing;
    SurfaceArrays m_arrays;
};
