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
