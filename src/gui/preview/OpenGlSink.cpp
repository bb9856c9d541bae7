#include "gui/preview/OpenGlSink.h"

GLuint OpenGlSink::GenLists(GLsizei range) {
    return glGenLists(range);
}
void OpenGlSink::NewList(GLuint list, GLenum mode) {
    glNewList(list, mode);
}
void OpenGlSink::EndList() {
    glEndList();
}
void OpenGlSink::CallList(GLuint list) {
    glCallList(list);
}
void OpenGlSink::Begin(GLenum mode) {
    glBegin(mode);
}
void OpenGlSink::End() {
    glEnd();
}
void OpenGlSink::Normal3f(GLfloat x, GLfloat y, GLfloat z) {
    glNormal3f(x, y, z);
}
void OpenGlSink::Vertex3f(GLfloat x, GLfloat y, GLfloat z) {
    glVertex3f(x, y, z);
}
void OpenGlSink::Normal3d(GLdouble x, GLdouble y, GLdouble z) {
    glNormal3d(x, y, z);
}
void OpenGlSink::Vertex3d(GLdouble x, GLdouble y, GLdouble z) {
    glVertex3d(x, y, z);
}
void OpenGlSink::Vertex3dv(const GLdouble* v) {
    glVertex3dv(v);
}
void OpenGlSink::FrontFace(GLenum mode) {
    glFrontFace(mode);
}
void OpenGlSink::PushMatrix() {
    glPushMatrix();
}
void OpenGlSink::PopMatrix() {
    glPopMatrix();
}
void OpenGlSink::Translated(GLdouble x, GLdouble y, GLdouble z) {
    glTranslated(x, y, z);
}

void OpenGlSink::DrawSurface(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style) {
    // Without room for the arrays the surface still comes, call by call.
    if (m_drawing == SurfaceDrawing::Immediate ||
        !FillSurfaceArrays(mesh, surface, style, m_arrays)) {
        GlSink::DrawSurface(mesh, surface, style);
        return;
    }
    const bool withNormals = !m_arrays.normals.empty();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_arrays.positions.data());
    if (withNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, m_arrays.normals.data());
    }
    for (std::size_t p = 0; p < m_arrays.modes.size(); ++p)
        glDrawArrays(m_arrays.modes[p], m_arrays.firsts[p], m_arrays.counts[p]);
    if (withNormals)
        glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
