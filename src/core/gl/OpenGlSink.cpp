/*
 * Turns the preview's calls into OpenGL, splitting each compiled list into steps. NewList opens a
 * program; a buffered surface or a nested program closes the current display list, adds its own
 * step and opens a new piece, so the steps keep the order of the calls. EndList then frees what
 * the former build had and this one did not use. CallList outside a recording replays the steps.
 * All of it needs the context that owns the lists and buffers to be current.
 */
#include "core/gl/OpenGlSink.h"

#include <cassert>
#include <new>

GLuint OpenGlSink::GenLists(GLsizei range) {
    return m_gl.GenLists(range);
}

void OpenGlSink::NewList(GLuint list, GLenum mode) {
    assert(m_recording == nullptr && mode == GL_COMPILE && "lists are compiled one at a time");
    static_cast<void>(mode);
    Program& program = m_programs[list];
    // Only the steps are dropped. The pieces and surface buffers of the last build stay, and the
    // two counters hand them out again from the start.
    program.steps.clear();
    // The pointer stays good while other lists join the map, since an unordered_map does not move
    // its elements when it grows.
    m_recording = &program;
    m_piecesUsed = 0;
    m_surfacesUsed = 0;
    m_gl.NewList(list, GL_COMPILE);
    program.steps.push_back({Step::Kind::Piece, list});
}

void OpenGlSink::OpenPiece(Program& program) {
    if (m_piecesUsed == program.pieces.size())
        program.pieces.push_back(m_gl.GenLists(1));
    const GLuint piece = program.pieces[m_piecesUsed++];
    m_gl.NewList(piece, GL_COMPILE);
    program.steps.push_back({Step::Kind::Piece, piece});
}

void OpenGlSink::EndList() {
    assert(m_recording != nullptr && "EndList ends a NewList");
    m_gl.EndList();
    Program& program = *m_recording;
    // With five pieces from the last build and three used now, the pieces at 3 and 4 are deleted
    // and the vector is cut to three.
    for (std::size_t i = m_piecesUsed; i < program.pieces.size(); ++i)
        m_gl.DeleteLists(program.pieces[i], 1);
    program.pieces.resize(m_piecesUsed);
    for (std::size_t i = m_surfacesUsed; i < program.surfaces.size(); ++i)
        Free(program.surfaces[i]);
    program.surfaces.resize(m_surfacesUsed);
    m_recording = nullptr;
}

void OpenGlSink::CallList(GLuint list) {
    const auto found = m_programs.find(list);
    if (found == m_programs.end()) {
        // A name the sink did not compile goes to OpenGL as a plain display list.
        m_gl.CallList(list);
        return;
    }
    if (m_recording == nullptr) {
        Play(found->second);
        return;
    }
    // A program inside the one being compiled is called when this one plays.
    m_gl.EndList();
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
    // The slot counts as used only once its step is added below. After a failed upload the next
    // surface takes it, or EndList frees it.
    SurfaceBuffers& buffers = program.surfaces[m_surfacesUsed];
    // A surface that cannot go into buffers still comes, call by call.
    if (!Upload(mesh, surface, style, buffers)) {
        GlSink::DrawSurface(mesh, surface, style);
        return;
    }
    // Upload can run while a piece is still open because OpenGL executes buffer object calls at
    // once and does not compile them into the list.
    m_gl.EndList();
    program.steps.push_back({Step::Kind::Surface, static_cast<GLuint>(m_surfacesUsed++)});
    OpenPiece(program);
}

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
    // DrawElements takes byte offsets when an index buffer is bound: a primitive starting at index
    // 12 begins at byte 48.
    for (std::size_t& offset : buffers.offsets)
        offset *= sizeof(GLuint);
    buffers.normals = m_arrays.normals;
    // Buffer names are made once per slot; a rebuild loads new data into the same names.
    if (buffers.vertices == 0) {
        m_gl.GenBuffers(1, &buffers.vertices);
        m_gl.GenBuffers(1, &buffers.indices);
    }
    m_gl.BindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    m_gl.BufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(m_arrays.vertexFloats * sizeof(GLfloat)),
                    m_arrays.vertices, GL_STATIC_DRAW);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(m_arrays.indexCount * sizeof(GLuint)), m_arrays.indices,
                    GL_STATIC_DRAW);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

void OpenGlSink::Play(const Program& program) {
    for (const Step& step : program.steps) {
        switch (step.kind) {
        case Step::Kind::Piece:
            m_gl.CallList(step.value);
            break;
        case Step::Kind::Surface:
            Draw(program.surfaces[step.value]);
            break;
        case Step::Kind::Call:
            // Goes through the sink's own CallList, so a nested program is looked up by name when
            // played and shows its latest build.
            CallList(step.value);
            break;
        }
    }
}

void OpenGlSink::Draw(const SurfaceBuffers& buffers) {
    // Vertices are packed as three position floats, followed by three normal floats when there are
    // normals: 24 bytes a vertex, or 12 without.
    const GLsizei stride = static_cast<GLsizei>((buffers.normals ? 6 : 3) * sizeof(GLfloat));
    m_gl.BindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    m_gl.EnableClientState(GL_VERTEX_ARRAY);
    m_gl.VertexPointer(3, GL_FLOAT, stride, nullptr);
    if (buffers.normals) {
        m_gl.EnableClientState(GL_NORMAL_ARRAY);
        // With a vertex buffer bound the pointer is an offset, here 12 bytes, just past the
        // position.
        m_gl.NormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(GLfloat)));
    }
    for (std::size_t p = 0; p < buffers.modes.size(); ++p)
        m_gl.DrawElements(buffers.modes[p], buffers.counts[p], GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(buffers.offsets[p]));
    if (buffers.normals)
        m_gl.DisableClientState(GL_NORMAL_ARRAY);
    m_gl.DisableClientState(GL_VERTEX_ARRAY);
    // Left bound, the buffers would make later client array pointers be read as offsets into them.
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

void OpenGlSink::Free(SurfaceBuffers& buffers) {
    if (buffers.vertices != 0) {
        m_gl.DeleteBuffers(1, &buffers.vertices);
        m_gl.DeleteBuffers(1, &buffers.indices);
    }
    buffers = {};
}

void OpenGlSink::DeleteList(GLuint list) {
    // This also removes the program's first piece, which bears the list's own name and is not
    // among the pieces deleted below.
    m_gl.DeleteLists(list, 1);
    const auto found = m_programs.find(list);
    if (found == m_programs.end())
        return;
    for (const GLuint piece : found->second.pieces)
        m_gl.DeleteLists(piece, 1);
    for (SurfaceBuffers& buffers : found->second.surfaces)
        Free(buffers);
    m_programs.erase(found);
}

void OpenGlSink::DeleteLists(std::initializer_list<GLuint> lists) {
    for (const GLuint list : lists)
        if (list != 0)
            DeleteList(list);
}

void OpenGlSink::Begin(GLenum mode) {
    m_gl.Begin(mode);
}
void OpenGlSink::End() {
    m_gl.End();
}
void OpenGlSink::Normal3f(GLfloat x, GLfloat y, GLfloat z) {
    m_gl.Normal3f(x, y, z);
}
void OpenGlSink::Vertex3f(GLfloat x, GLfloat y, GLfloat z) {
    m_gl.Vertex3f(x, y, z);
}
void OpenGlSink::Normal3d(GLdouble x, GLdouble y, GLdouble z) {
    m_gl.Normal3d(x, y, z);
}
void OpenGlSink::Vertex3d(GLdouble x, GLdouble y, GLdouble z) {
    m_gl.Vertex3d(x, y, z);
}
void OpenGlSink::Vertex3dv(const GLdouble* v) {
    m_gl.Vertex3dv(v);
}
void OpenGlSink::FrontFace(GLenum mode) {
    m_gl.FrontFace(mode);
}
void OpenGlSink::PushMatrix() {
    m_gl.PushMatrix();
}
void OpenGlSink::PopMatrix() {
    m_gl.PopMatrix();
}
void OpenGlSink::Translated(GLdouble x, GLdouble y, GLdouble z) {
    m_gl.Translated(x, y, z);
}
