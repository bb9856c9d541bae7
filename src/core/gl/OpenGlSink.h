// The GlSink that draws the preview, in the pane and in `vorlan picture`. Its calls go to the
// current OpenGL context through the table it is given, but a list it compiles is kept as a
// program: pieces of display list for the state calls, and each mesh surface in a vertex
// buffer of its own, uploaded once per build and drawn with one call per primitive over shared
// vertices. Compiling a surface call by call into a display list costs far more than the
// upload, and the buffers light each shared vertex once. CallList plays a program back; its
// owner calls the sink's CallList and DeleteList for its lists.
#pragma once

#include "core/gl/GlFunctions.h"
#include "core/preview/GlSink.h"
#include "core/preview/SurfaceArrays.h"

#include <initializer_list>
#include <unordered_map>
#include <vector>

// How the sink puts a mesh surface into OpenGL: from vertex buffers, or call by call into the
// list as the played calls say (the same picture, kept for comparing the two).
enum class SurfaceDrawing { Buffers, Immediate };

class OpenGlSink : public GlSink {
public:
    explicit OpenGlSink(const GlFunctions& gl, SurfaceDrawing drawing = SurfaceDrawing::Buffers)
        : m_gl(gl), m_drawing(drawing) {}
    void SetSurfaceDrawing(SurfaceDrawing drawing) { m_drawing = drawing; }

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

    // Deletes a list with its pieces and buffers; the context must be current.
    void DeleteList(GLuint list);
    // DeleteList for each list allocated (not 0).
    void DeleteLists(std::initializer_list<GLuint> lists);

private:
    struct SurfaceBuffers {
        GLuint vertices = 0;
        GLuint indices = 0;
        bool normals = false;
        std::vector<GLenum> modes;
        std::vector<GLsizei> counts;
        std::vector<std::size_t> offsets; // bytes into the index buffer
    };
    struct Step {
        enum class Kind { Piece, Surface, Call } kind;
        GLuint value; // a list name, or the surface's place in the program
    };
    struct Program {
        std::vector<Step> steps;
        std::vector<GLuint> pieces; // the pieces after the first, which has the list's name
        std::vector<SurfaceBuffers> surfaces;
    };

    void OpenPiece(Program& program);
    bool Upload(const Mesh& mesh, const MeshSurface& surface, const PlayStyle& style,
                SurfaceBuffers& buffers);
    void Play(const Program& program);
    void Draw(const SurfaceBuffers& buffers);
    void Free(SurfaceBuffers& buffers);

    const GlFunctions& m_gl;
    SurfaceDrawing m_drawing;
    std::unordered_map<GLuint, Program> m_programs;
    Program* m_recording = nullptr;
    std::size_t m_piecesUsed = 0;
    std::size_t m_surfacesUsed = 0;
    SurfaceArrays m_arrays;
};
