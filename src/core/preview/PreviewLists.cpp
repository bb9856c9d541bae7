// Compiling the solids' display lists, rebuilding both after a document change, and the
// back-face culling rule that goes with them.
#include "core/preview/PreviewLists.h"

#include "core/platform/Prompt.h"
#include "core/preview/GlSink.h"
#include "core/preview/PaneBuilds.h"

namespace {

// A handle that is already allocated is used again: NewList then replaces the old contents, so
// repeated rebuilds do not pile up lists.
void StartList(GlSink& sink, GLuint& list) {
    if (list == 0)
        list = sink.GenLists(1);
    sink.NewList(list, GL_COMPILE);
}

GLenum GlWinding(FrontWinding front) {
    return front == FrontWinding::CounterClockwise ? GL_CCW : GL_CW;
}

} // namespace

void CompileLatheList(GlSink& sink, const Mesh& lathe, GLuint& list) {
    StartList(sink, list);
    // front() needs a mesh with at least one surface, which is why BuildLatheList compiles only
    // after a build that succeeded.
    sink.DrawSurface(lathe, lathe.Surfaces().front(),
                     {.singlePrecision = true, .normals = PlayStyle::Normals::PerVertex});
    sink.EndList();
}

void CompilePrismLists(GlSink& sink, const Mesh& prism, double halfHeight, GLuint& prismList,
                       GLuint& capList) {
    const MeshSurface& walls = prism.Surfaces()[kPrismWalls];
    const MeshSurface& top = prism.Surfaces()[kPrismTopCap];
    const MeshSurface& bottom = prism.Surfaces()[kPrismBottomCap];
    // The cap list is finished before the prism list starts, because OpenGL cannot compile one
    // list inside another. It also gives capList its handle before CallList records it below.
    StartList(sink, capList);
    // The cap is stored without normals, so it takes whichever normal is current when it is
    // called. That lets one list serve as the top with +z and as the bottom with -z.
    sink.DrawSurface(prism, top, {.normals = PlayStyle::Normals::None, .pointers = true});
    sink.EndList();

    StartList(sink, prismList);
    sink.FrontFace(GlWinding(walls.front));
    sink.DrawSurface(prism, walls, {.normals = PlayStyle::Normals::PerPair});
    sink.FrontFace(GlWinding(top.front));
    sink.Normal3d(0.0, 0.0, 1.0);
    sink.CallList(capList);
    sink.PushMatrix();
    // A half height of 0.5 moves the cap by -1, the whole height. The push and pop around it keep
    // the shift out of whatever is drawn after this list.
    sink.Translated(0.0, 0.0, -2.0 * halfHeight);
    sink.FrontFace(GlWinding(bottom.front));
    sink.Normal3f(0.0f, 0.0f, -1.0f);
    sink.CallList(capList);
    sink.PopMatrix();
    // Running a list changes the context's state, so the winding goes back to OpenGL's default at
    // the end.
    sink.FrontFace(GL_CCW);
    sink.EndList();
}

bool BuildLatheList(CurveView curve, const LatheParameters& parameters, PreviewListHandles& lists,
                    GlSink& sink, Prompt& prompt, MemoryLimit limit) {
    const BuildResult result = BuildLatheMesh(curve, parameters, lists.latheMesh, limit);
    // After a failed build the list is not compiled again, so its handle and earlier contents stay
    // as they were.
    if (result == BuildResult::Built)
        CompileLatheList(sink, lists.latheMesh, lists.lathe);
    return BuildOutcome(result, prompt);
}

bool BuildPrismLists(CurveView curve, const PrismParameters& parameters, PreviewListHandles& lists,
                     GlSink& sink, Prompt& prompt, MemoryLimit limit) {
    const BuildResult result = BuildPrismMesh(curve, parameters, lists.prismMesh, limit);
    if (result == BuildResult::Built)
        CompilePrismLists(sink, lists.prismMesh, parameters.HalfHeight(), lists.prism,
                          lists.prismCap);
    return BuildOutcome(result, prompt);
}

// The two builds are independent: a prism that fails does not stop the lathe, and each reports its
// own want of memory. Their results are dropped, since the value returned depends on the curve
// alone.
bool RebuildPreviewLists(CurveView curve, const LatheParameters& lathe,
                         const PrismParameters& prism, PreviewListHandles& lists, GlSink& sink,
                         Prompt& prompt, MemoryLimit limit) {
    if (curve.Closed())
        BuildPrismLists(curve, prism, lists, sink, prompt, limit);
    if (HasLathe(curve))
        BuildLatheList(curve, lathe, lists, sink, prompt, limit);
    return CullsBackFaces(curve);
}

// Only a want of memory prompts the user; any other result than Built returns false silently.
bool BuildOutcome(BuildResult result, Prompt& prompt) {
    if (result == BuildResult::OutOfMemory)
        return ReportInsufficientMemory(prompt, kPreviewMemoryMessage);
    return result == BuildResult::Built;
}

bool ReportInsufficientMemory(Prompt& prompt, const char* message) {
    // The user must acknowledge the message, so a box that could not be shown is shown
    // again; but not for ever, or a desktop that can show no box at all would freeze the
    // program here.
    for (int attempt = 0; attempt < kMemoryMessageAttempts; ++attempt)
        if (prompt.Show(message, PromptIcon::Exclamation, PromptButtons::Ok) !=
            PromptAnswer::NotShown)
            break;
    return false;
}
