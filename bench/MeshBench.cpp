// How fast the lathe and prism builders turn a curve into calls, against a floor measured in
// the same run: writing as many vertex and normal numbers to memory as the builder emits.
#include "ScriptedPrompt.h"
#include "doc/VorlanEditorDoc.h"
#include "platform/MemoryProfile.h"
#include "preview/GlSink.h"
#include "preview/PreviewLists.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Counts what it is given, nothing more.
class CountingSink : public GlSink {
public:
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

    GLuint lists = 0;
    std::size_t primitives = 0;
    std::size_t numbers = 0;
};

// A closed, wavy ring of nodes away from the axis: a lathe (a torus) and a prism alike.
void MakeRing(CVorlanEditorDoc& doc, int nodes) {
    doc.OnNewDocument();
    for (int i = 0; i < nodes; ++i) {
        const double angle = 6.283185307179586 * i / nodes;
        const double radius = 300.0 + 40.0 * std::sin(7.0 * angle);
        doc.AddNode({static_cast<std::int32_t>(500 + radius * std::cos(angle)),
                     static_cast<std::int32_t>(500 + radius * std::sin(angle))});
    }
    doc.ToggleOpenClose();
}

// Seconds to write `count` numbers of type Real to memory, the best of a few tries.
template <class Real> double FloorSeconds(std::size_t count) {
    std::vector<Real> out(count);
    double best = 1e30;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<Real>(i) * Real(0.5);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

using Builder = bool (*)(CVorlanEditorDoc&, GlSink&, PreviewMemoryLimit);

template <class Real> void RunBuild(benchmark::State& state, Builder build, bool lathe) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    MakeRing(doc, static_cast<int>(state.range(0)));
    doc.PreviewSteps = static_cast<std::int32_t>(state.range(1));
    doc.Sections = static_cast<std::int32_t>(state.range(2));

    CountingSink probe;
    build(doc, probe, {});
    const double floor = FloorSeconds<Real>(probe.numbers);
    const std::size_t samples =
        static_cast<std::size_t>(doc.NodeCount()) * static_cast<std::size_t>(doc.PreviewSteps);
    const std::size_t quads = lathe ? samples * static_cast<std::size_t>(doc.Sections) : samples;

    CountingSink sink;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(build(doc, sink, {}));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    state.counters["quads"] = static_cast<double>(quads);
    state.counters["quads_per_s"] = benchmark::Counter(
        static_cast<double>(quads), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_floor"] = took.count() / static_cast<double>(state.iterations()) / floor;
}

void BM_BuildLatheList(benchmark::State& state) {
    RunBuild<float>(state, BuildLatheList, true);
}
void BM_BuildPrismLists(benchmark::State& state) {
    RunBuild<double>(state, BuildPrismLists, false);
}

// Nodes, then steps and sections: the defaults (5, 24) and the largest settings (40, 200).
void Settings(benchmark::internal::Benchmark* b) {
    for (const int nodes : {10, 100, 1000}) {
        b->Args({nodes, 5, 24});
        b->Args({nodes, 40, 200});
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BuildLatheList)->Apply(Settings);
BENCHMARK(BM_BuildPrismLists)->Apply(Settings);

} // namespace

BENCHMARK_MAIN();
