// How fast the lathe and prism builders turn a curve into what the pane draws, against a floor
// measured in the same run: writing as many vertex and normal numbers to memory as the
// builder emits, and for the prism also the GLU tessellator alone on the same outline with
// callbacks that only count (its own cost, which the builder cannot go below while it keeps
// the tessellator's exact output).
#include "BenchCurves.h"
#include "BenchRatios.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/mesh/PrismMesh.h"
#include "core/platform/MemoryProfile.h"
#include "core/preview/GlSink.h"
#include "core/preview/PreviewLists.h"
#include "core/preview/SurfaceArrays.h"

#include <GL/glu.h>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

// Counts what it is given. As the pane's sink does, it lays a surface out for vertex buffers
// in one pass instead of taking it call by call, unless `calls` asks for the calls.
class CountingSink : public GlSink {
public:
    explicit CountingSink(bool calls = false) : m_calls(calls) {}
    GLuint GenLists(GLsizei) override { return ++lists; }
    void NewList(GLuint, GLenum) override {}
    void EndList() override {}
    void CallList(GLuint) override {}
    void Begin(GLenum) override { ++primitives; }
    void End() override {}
    void Normal3f(GLfloat, GLfloat, GLfloat) override { numbers += 3; }
    void Vertex3f(GLfloat, GLfloat, GLfloat) override { numbers += 3; }
    void Normal3d(GLdouble, GLdouble, GLdouble) override { numbers += 3; }
    void Vertex3d(GLdouble, GLdouble, GLdouble) override { numbers += 3; }
    void Vertex3dv(const GLdouble*) override { numbers += 3; }
    void FrontFace(GLenum) override {}
    void PushMatrix() override {}
    void PopMatrix() override {}
    void Translated(GLdouble, GLdouble, GLdouble) override {}
    void DrawSurface(const Mesh& mesh, const MeshSurface& surface,
                     const PlayStyle& style) override {
        if (m_calls || !FillSurfaceArrays(mesh, surface, style, m_arrays)) {
            GlSink::DrawSurface(mesh, surface, style);
            return;
        }
        primitives += m_arrays.modes.size();
        numbers += m_arrays.vertexFloats;
    }

    GLuint lists = 0;
    std::size_t primitives = 0;
    std::size_t numbers = 0;

private:
    bool m_calls;
    SurfaceArrays m_arrays;
};

// A closed, wavy ring of nodes away from the axis: a lathe (a torus) and a prism alike.
void MakeRing(CVorlanEditorDoc& doc, int nodes) {
    doc.OnNewDocument();
    LoadClosedCurve(doc, nodes, [nodes](int i) {
        const double angle = 6.283185307179586 * i / nodes;
        const double radius = 300.0 + 40.0 * std::sin(7.0 * angle);
        return CurvePoint{static_cast<std::int32_t>(500 + radius * std::cos(angle)),
                          static_cast<std::int32_t>(500 + radius * std::sin(angle))};
    });
}

// A document with the case's ring, steps and sections.
struct BuildCase {
    explicit BuildCase(const benchmark::State& state) {
        MakeRing(doc, static_cast<int>(state.range(0)));
        doc.solidSettings.steps = static_cast<int>(state.range(1));
        doc.solidSettings.sections = static_cast<int>(state.range(2));
    }
    std::size_t Quads(bool lathe) const {
        const std::size_t samples = static_cast<std::size_t>(doc.NodeCount()) *
                                    static_cast<std::size_t>(doc.solidSettings.steps);
        return lathe ? samples * static_cast<std::size_t>(doc.solidSettings.sections) : samples;
    }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
    PreviewListHandles lists;
};

using Builder = bool (*)(BuildCase&, GlSink&);

bool BuildLathe(BuildCase& c, GlSink& sink) {
    return BuildLatheList(c.doc.CurveValue(), c.doc.solidSettings.Lathe(), c.lists, sink, c.prompt);
}
bool BuildPrism(BuildCase& c, GlSink& sink) {
    return BuildPrismLists(c.doc.CurveValue(), c.doc.solidSettings.Prism(), c.lists, sink,
                           c.prompt);
}

void CountQuads(benchmark::State& state, std::size_t quads) {
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["quads_per_s"] = benchmark::Counter(
        static_cast<double>(quads), benchmark::Counter::kIsIterationInvariantRate);
}

void RunBuild(benchmark::State& state, Builder build, bool lathe) {
    BuildCase c(state);
    CountingSink sink;
    // The pane keeps its meshes from one edit to the next, and the floor writes into memory
    // it touched before timing: the first build, which faults the mesh's pages in, is not
    // the one measured.
    build(c, sink);
    for (auto _ : state)
        benchmark::DoNotOptimize(build(c, sink));
    CountQuads(state, c.Quads(lathe));
}

// Writing to memory as many numbers of type Real as the builder hands to its sink.
template <class Real> void RunFloor(benchmark::State& state, Builder build, bool lathe) {
    BuildCase c(state);
    CountingSink probe(true);
    build(c, probe);
    std::vector<Real> out(probe.numbers);
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<Real>(i) * Real(0.5);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    CountQuads(state, c.Quads(lathe));
}

void Lathe(benchmark::State& state) {
    RunBuild(state, BuildLathe, true);
}
void Lathe_Floor(benchmark::State& state) {
    RunFloor<float>(state, BuildLathe, true);
}
void Prism(benchmark::State& state) {
    RunBuild(state, BuildPrism, false);
}
// The tessellator's callbacks, counting.
void GLAPIENTRY CountVertex(void*, void* data) {
    ++*static_cast<std::size_t*>(data);
}
void GLAPIENTRY CountBegin(GLenum, void*) {}
void GLAPIENTRY CountEnd(void*) {}
void GLAPIENTRY CountError(GLenum, void*) {}
void GLAPIENTRY CountCombine(GLdouble coordinates[3], void* [4], GLfloat[4], void** vertex, void*) {
    *vertex = coordinates;
}

// The prism's outline as the builder hands it to the tessellator: the top vertex of each wall
// pair.
std::vector<std::array<double, 3>> PrismOutline(BuildCase& c) {
    Mesh mesh;
    BuildPrismMesh(c.doc.CurveValue(), c.doc.solidSettings.Prism(), mesh);
    const MeshSurface& walls = mesh.Surfaces()[kPrismWalls];
    const MeshPrimitive& strip = mesh.Primitives()[walls.firstPrimitive];
    std::vector<std::array<double, 3>> outline;
    for (std::uint32_t k = 1; k + 2 < strip.indexCount; k += 2) {
        const MeshVector& p = mesh.Positions()[mesh.Indices()[strip.firstIndex + k]];
        outline.push_back({p.x, p.y, p.z});
    }
    return outline;
}

template <class Callback> void Register(GLUtesselator* tess, GLenum which, Callback* callback) {
    gluTessCallback(tess, which, reinterpret_cast<_GLUfuncptr>(callback));
}

std::size_t TessellateCounting(std::vector<std::array<double, 3>>& outline) {
    std::size_t vertices = 0;
    GLUtesselator* tess = gluNewTess();
    Register(tess, GLU_TESS_ERROR_DATA, &CountError);
    Register(tess, GLU_TESS_BEGIN_DATA, &CountBegin);
    Register(tess, GLU_TESS_VERTEX_DATA, &CountVertex);
    Register(tess, GLU_TESS_COMBINE_DATA, &CountCombine);
    Register(tess, GLU_TESS_END_DATA, &CountEnd);
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    gluTessBeginPolygon(tess, &vertices);
    gluTessBeginContour(tess);
    for (std::array<double, 3>& point : outline)
        gluTessVertex(tess, point.data(), point.data());
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return vertices;
}

// The memory writes and the counting tessellation, one after the other.
void Prism_Floor(benchmark::State& state) {
    BuildCase c(state);
    CountingSink probe(true);
    BuildPrism(c, probe);
    std::vector<double> out(probe.numbers);
    std::vector<std::array<double, 3>> outline = PrismOutline(c);
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<double>(i) * 0.5;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(TessellateCounting(outline));
    }
    CountQuads(state, c.Quads(false));
}

// The tessellator alone, to show its share of the prism's floor.
void Tessellator(benchmark::State& state) {
    BuildCase c(state);
    std::vector<std::array<double, 3>> outline = PrismOutline(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(TessellateCounting(outline));
    CountQuads(state, c.Quads(false));
}

// Nodes, then steps and sections: the defaults (5, 24) and the largest settings (40, 200).
void Settings(benchmark::internal::Benchmark* b) {
    for (const int nodes : {10, 100, 1000}) {
        b->Args({nodes, 5, 24});
        b->Args({nodes, 40, 200});
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Lathe)->Apply(Settings);
BENCHMARK(Lathe_Floor)->Apply(Settings);
BENCHMARK(Prism)->Apply(Settings);
BENCHMARK(Prism_Floor)->Apply(Settings);
BENCHMARK(Tessellator)->Apply(Settings);

} // namespace

VORLAN_BENCHMARK_MAIN();
