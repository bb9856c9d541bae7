// The preview solids' display lists, compiled from the lathe and prism meshes. The handles
// belong to whoever owns the OpenGL context; 0 means none has been allocated yet.
#pragma once

#include "core/mesh/BuildMemory.h"
#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"
#include "core/model/Curve.h"

#include <GL/gl.h>

class GlSink;
class Prompt;

struct PreviewListHandles {
    GLuint lathe = 0;
    GLuint prism = 0;
    GLuint prismCap = 0;
    // The meshes of the last builds, kept so that the next edit's builds reuse their storage
    // instead of allocating and faulting in fresh memory; forgetting the handles frees them.
    Mesh latheMesh;
    Mesh prismMesh;
};

// The lathe's list: one quad strip per meridian pair, a normal before every vertex.
void CompileLatheList(GlSink& sink, const Mesh& lathe, GLuint& list);
// The cap list holds the top cap; the prism list draws the walls and the cap twice, the
// second time moved down by the height and facing the other way.
void CompilePrismLists(GlSink& sink, const Mesh& prism, double halfHeight, GLuint& prismList,
                       GLuint& capList);

// Build the mesh and compile it; a failure for want of memory is told through the prompt.
// Returns whether the lists were built.
bool BuildLatheList(CurveView curve, const LatheParameters& parameters, PreviewListHandles& lists,
                    GlSink& sink, Prompt& prompt, MemoryLimit limit = {});
bool BuildPrismLists(CurveView curve, const PrismParameters& parameters, PreviewListHandles& lists,
                     GlSink& sink, Prompt& prompt, MemoryLimit limit = {});

// Rebuilds what the curve allows and returns whether back faces may be culled.
bool RebuildPreviewLists(CurveView curve, const LatheParameters& lathe,
                         const PrismParameters& prism, PreviewListHandles& lists, GlSink& sink,
                         Prompt& prompt, MemoryLimit limit = {});

// Whether the build made a mesh; a failure for want of memory is told through the prompt.
bool BuildOutcome(BuildResult result, Prompt& prompt);

// How often the memory message is offered to a prompt that cannot show it.
inline constexpr int kMemoryMessageAttempts = 10;
inline constexpr const char* kPreviewMemoryMessage = "   Insufficient Memory for Preview!";

// Shows the message until the box has been seen (at most kMemoryMessageAttempts times), and
// returns false for the caller to hand on.
bool ReportInsufficientMemory(Prompt& prompt, const char* message);
