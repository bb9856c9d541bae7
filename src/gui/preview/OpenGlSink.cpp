/*
 * Compiles display lists whose surfaces can live in vertex and index buffers, and plays them back.
 * Each compiled list becomes a program of steps, which are plain OpenGL lists (pieces), buffered
 * surfaces and calls of other programs. Between NewList and EndList one OpenGL list is open to
 * take the plain commands; a buffered surface or a nested program closes it, adds its own step and
 * opens the next piece. CallList then runs the steps in that order. The OpenGL context that owns
 * the lists and buffers must be current throughout.
 */
#include "gui/preview/OpenGlSink.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <cassert>
#include <new>

namespace {

QOpenGLFunctions& Gl() {
    return *QOpenGLContext::currentContext()->functions();
}

} // namespace

// Only reserves numbers: a list gets its program in NewList, and until then CallList hands it
// straight to OpenGL.
GLuint OpenGlSink::GenLists(GLsizei range) {
    return glGenLists(range);
}

void OpenGlSink::NewList(GLuint list, GLenum mode) {
    assert(m_recording == nullptr && mode == GL_COMPILE && "lists are compiled one at a time");
    static_cast<void>(mode);
    // Compiling a list again keeps its pieces and buffers, to be refilled from the first one on;
    // only the steps start empty.
    Program& program = m_programs[list];
    program.steps.clear();
    m_recording = &program;
    m_piecesUsed = 0;
    m_surfacesUsed = 0;
    glNewList(list, GL_COMPILE);
    // The list itself is the first piece. Plain commands, a surface and more commands in list 5
    // give the steps Piece 5, Surface 0, Piece p, with p from OpenPiece.
    program.steps.push_back({Step::Kind::Piece, list});
}

// The list open before must be closed first, as OpenGL compiles only one at a time.
void OpenGlSink::OpenPiece(Program& program) {
    if (m_piecesUsed == program.pieces.size())
        program.pieces.push_back(glGenLists(1));
    const GLuint piece = program.pieces[m_piecesUsed++];
    glNewList(piece, GL_COMPILE);
    program.steps.push_back({Step::Kind::Piece, piece});
}

void OpenGlSink::EndList() {
    assert(m_recording != nullptr && "EndList ends a NewList");
    glEndList();
    Program& program = *m_recording;
    // Drops what a longer earlier compile left over: with three pieces before and one used now,
    // the last two are deleted.
    for (std::size_t i = m_piecesUsed; i < program.pieces.size(); ++i)
        glDeleteLists(program.pieces[i], 1);
    program.pieces.resize(m_piecesUsed);
    for (std::size_t i = m_surfacesUsed; i < program.surfaces.size(); ++i)
        Free(program.surfaces[i]);
    program.surfaces.resize(m_surfacesUsed);
    m_recording = nullptr;
}

void OpenGlSink::CallList(GLuint list) {
    const auto found = m_programs.find(list);
    if (found == m_programs.end()) {
        glCallList(list);
        return;
    }
    if (m_recording == nullptr) {
        Play(found->second);
        return;
    }
    // A program inside the one being compiled is called when this one plays.
    glEndList();
    // The step keeps the number, not the contents, so an inner list compiled again later shows
    // without recompiling this one.
    m_recording->steps.push_back({Step::Kind::Call, list});
    OpenPiece(*m_recording);
}

void OpenGlSink::DrawSurface(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style) {
    if (m_recording == nullptr || m_drawing == SurfaceDrawing::Immediate) {
        GlSink::DrawSurface(mesh, surface, style);
        return;
    }
    Program& program = *m_recording;
    if (m_surfacesUsed == program.surfaces.size())
        program.surfaces.emplace_back();
    // The slot counts as used only once its step is added, so after a failed upload the next
    // surface takes it or EndList frees it.
    SurfaceBuffers& buffers = program.surfaces[m_surfacesUsed];
    // A surface that cannot go into buffers still comes, call by call.
    if (!Upload(mesh, surface, style, buffers)) {
        GlSink::DrawSurface(mesh, surface, style);
        return;
    }
    // The surface has to be drawn outside any list, since glDrawElements compiled into one would
    // copy the vertices there.
    glEndList();
    program.steps.push_back({Step::Kind::Surface, static_cast<GLuint>(m_surfacesUsed++)});
    OpenPiece(program);
}

// Runs while a piece is still open, which works because OpenGL executes buffer calls at once
// instead of compiling them. On false that piece is still open for the call-by-call drawing.
bool OpenGlSink::Upload(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style,
                        SurfaceBuffers& buffers) {
    if (!FillSurfaceArrays(mesh, surface, style, m_arrays) || m_arrays.indexCount == 0)
        return false;
    try {
        buffers.modes = m_arrays.modes;
        buffers.counts = m_arrays.counts;
        buffers.offsets = m_arrays.firsts;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Index positions become the byte offsets glDrawElements expects with a bound index buffer:
    // with four-byte indices, 300 becomes 1200.
    for (std::size_t& offset : buffers.offsets)
        offset *= sizeof(GLuint);
    buffers.normals = m_arrays.normals;
    QOpenGLFunctions& gl = Gl();
    // Both buffers are made together, so a nonzero vertex buffer stands for the pair, here and in
    // Free.
    if (buffers.vertices == 0) {
        gl.glGenBuffers(1, &buffers.vertices);
        gl.glGenBuffers(1, &buffers.indices);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    gl.glBufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(m_arrays.vertexFloats * sizeof(GLfloat)),
                    m_arrays.vertices, GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(m_arrays.indexCount * sizeof(GLuint)), m_arrays.indices,
                    GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

void OpenGlSink::Play(const Program& program) {
    for (const Step& step : program.steps) {
        switch (step.kind) {
        case Step::Kind::Piece:
            glCallList(step.value);
            break;
        case Step::Kind::Surface:
            Draw(program.surfaces[step.value]);
            break;
        case Step::Kind::Call:
            CallList(step.value);
            break;
        }
    }
}

void OpenGlSink::Draw(const SurfaceBuffers& buffers) {
    QOpenGLFunctions& gl = Gl();
    // With normals a vertex takes six floats, 24 bytes, and its normal starts at byte 12; without
    // them it takes 12 bytes.
    const GLsizei stride = static_cast<GLsizei>((buffers.normals ? 6 : 3) * sizeof(GLfloat));
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, nullptr);
    if (buffers.normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
    }
    for (std::size_t p = 0; p < buffers.modes.size(); ++p)
        glDrawElements(buffers.modes[p], buffers.counts[p], GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(buffers.offsets[p]));
    if (buffers.normals)
        glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // A buffer left bound would make later client-side array pointers be read as offsets into it.
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void OpenGlSink::Free(SurfaceBuffers& buffers) {
    if (buffers.vertices != 0) {
        Gl().glDeleteBuffers(1, &buffers.vertices);
        Gl().glDeleteBuffers(1, &buffers.indices);
    }
    buffers = {};
}

void OpenGlSink::DeleteList(GLuint list) {
    glDeleteLists(list, 1);
    const auto found = m_programs.find(list);
    if (found == m_programs.end())
        return;
    // The pieces don't include the list's own number, which NewList adds only as a step, hence its
    // separate deletion above.
    for (const GLuint piece : found->second.pieces)
        glDeleteLists(piece, 1);
    for (SurfaceBuffers& buffers : found->second.surfaces)
        Free(buffers);
    m_programs.erase(found);
}

// Like the forwarding calls below, this is recorded into the open piece while compiling and
// otherwise takes effect at once.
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
// The matrix stack belongs to the context, not to a list, so a push in one piece still holds for
// the surfaces and pieces played before its pop.
void OpenGlSink::PushMatrix() {
    glPushMatrix();
}
void OpenGlSink::PopMatrix() {
    glPopMatrix();
}
void OpenGlSink::Translated(GLdouble x, GLdouble y, GLdouble z) {
    glTranslated(x, y, z);
}
