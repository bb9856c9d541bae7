// The OpenGL entry points the preview draws with, as a table: the pane fills it from the GL
// library the program links, the command line from Mesa's off-screen renderer, which it loads
// only when it draws, so that its other commands start without it.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// Each entry: its name without the "gl" prefix, and its type.
#define VORLAN_GL_FUNCTIONS(F)                                                                     \
    F(Begin, decltype(&glBegin))                                                                   \
    F(BindBuffer, PFNGLBINDBUFFERPROC)                                                             \
    F(BufferData, PFNGLBUFFERDATAPROC)                                                             \
    F(CallList, decltype(&glCallList))                                                             \
    F(Clear, decltype(&glClear))                                                                   \
    F(ClearColor, decltype(&glClearColor))                                                         \
    F(ClearDepth, decltype(&glClearDepth))                                                         \
    F(Color3f, decltype(&glColor3f))                                                               \
    F(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                                                       \
    F(DeleteLists, decltype(&glDeleteLists))                                                       \
    F(Disable, decltype(&glDisable))                                                               \
    F(DisableClientState, decltype(&glDisableClientState))                                         \
    F(DrawElements, decltype(&glDrawElements))                                                     \
    F(Enable, decltype(&glEnable))                                                                 \
    F(EnableClientState, decltype(&glEnableClientState))                                           \
    F(End, decltype(&glEnd))                                                                       \
    F(EndList, decltype(&glEndList))                                                               \
    F(Finish, decltype(&glFinish))                                                                 \
    F(FrontFace, decltype(&glFrontFace))                                                           \
    F(GenBuffers, PFNGLGENBUFFERSPROC)                                                             \
    F(GenLists, decltype(&glGenLists))                                                             \
    F(LightModelf, decltype(&glLightModelf))                                                       \
    F(LightModelfv, decltype(&glLightModelfv))                                                     \
    F(Lightfv, decltype(&glLightfv))                                                               \
    F(LoadIdentity, decltype(&glLoadIdentity))                                                     \
    F(Materialfv, decltype(&glMaterialfv))                                                         \
    F(Materiali, decltype(&glMateriali))                                                           \
    F(MatrixMode, decltype(&glMatrixMode))                                                         \
    F(MultMatrixd, decltype(&glMultMatrixd))                                                       \
    F(NewList, decltype(&glNewList))                                                               \
    F(Normal3d, decltype(&glNormal3d))                                                             \
    F(Normal3f, decltype(&glNormal3f))                                                             \
    F(NormalPointer, decltype(&glNormalPointer))                                                   \
    F(PopMatrix, decltype(&glPopMatrix))                                                           \
    F(PushMatrix, decltype(&glPushMatrix))                                                         \
    F(Rotatef, decltype(&glRotatef))                                                               \
    F(ShadeModel, decltype(&glShadeModel))                                                         \
    F(Translated, decltype(&glTranslated))                                                         \
    F(Translatef, decltype(&glTranslatef))                                                         \
    F(Vertex3d, decltype(&glVertex3d))                                                             \
    F(Vertex3dv, decltype(&glVertex3dv))                                                           \
    F(Vertex3f, decltype(&glVertex3f))                                                             \
    F(VertexPointer, decltype(&glVertexPointer))                                                   \
    F(Viewport, decltype(&glViewport))

// One pointer for each entry of the list above, in the list's order. LinkedGl and
// OffscreenContext::LoadGl go through the same list, so one new line there gives a member, its
// linked address and its lookup by name: F(Clear, ...) becomes the member Clear, &glClear and the
// string "glClear". The struct has to stay an aggregate, without constructors or private members,
// because LinkedGl sets the members by designated initializers. Those must come in the order of
// declaration, which holds as long as both come from the one list.
struct GlFunctions {
// The type stands whole before the name, which works because each entry gives it as a decltype or
// a typedef; a function pointer written out would need the name inside its parentheses. The
// decltype only reads the declaration of the gl function and never uses the function, so a program
// that includes this header needs no GL library on that account. Entries start as null, which lets
// LoadGl tell a failed lookup from a found one. Calling a null entry is undefined, so a table has
// to be filled completely before it is handed to drawing code.
#define VORLAN_GL_MEMBER(name, type) type name = nullptr;
    // The list puts nothing between its entries, so each helper macro brings its own punctuation:
    // a semicolon here, a comma in LinkedGl's initializer. The first two members come out as
    // decltype(&glBegin) Begin = nullptr; and PFNGLBINDBUFFERPROC BindBuffer = nullptr;. The
    // helper is undefined right after use, while the list itself stays defined for the sources
    // that expand it again.
    VORLAN_GL_FUNCTIONS(VORLAN_GL_MEMBER)
#undef VORLAN_GL_MEMBER
};

// The entry points of the GL library the program is linked with, which serve whatever context
// the window system made current.
const GlFunctions& LinkedGl();
