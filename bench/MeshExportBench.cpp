// The watertight mesh export's speed. In memory: the builder and the STL writer against
// writing as many bytes as they produce. Whole process: `vorlan mesh` to STL against copying
// an STL of the same size with its bytes flushed to disk, as the export does (the floor), and
// against OpenSCAD's rotate_extrude of the same profile points and sections written as binary
// STL too (the rival); `vorlan measure` against `vorlan mesh` writing to /dev/null, which
// makes the same mesh and its bytes but stores none (Measure's floor). At 100, 1,000 and 10,000
// profile points and 24 and 200 sections. Prisms: the builder, caps included, on a comb of
// 1,000 and 10,000 nodes (the most a document holds) at 5 and 40 steps per piece.
#include "BenchRatios.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/export/StlWriter.h"
#include "core/mesh/WatertightBuilder.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/MemoryProfile.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// An open profile of about `points` samples at one step per piece (its nodes from the second
// to the last but one), none of them repeated or in line with its neighbours, so that every
// one makes its own ring of triangles, in OpenSCAD too: an even number of rows, each a fine
// sawtooth, that snake up and down at x from 100 to 850, beginning and ending nearest the axis.
void MakeProfile(CVorlanEditorDoc& doc, int points) {
    doc.OnNewDocument();
    const int rows = 2 * ((points + 2 + 499) / 500);
    const int perRow = (points + 2 + rows - 1) / rows;
    Curve profile;
    for (int row = 0; row < rows; ++row)
        for (int k = 0; k < perRow; ++k) {
            const int along = row % 2 == 0 ? k : perRow - 1 - k;
            profile.points.push_back({100 + 3 * along, 50 + row * (900 / rows) + k % 2});
        }
    doc.ReplaceCurve(profile);
}

MeshOptions OptionsFor(const benchmark::State& state) {
    MeshOptions options;
    options.steps = 1;
    options.sections = static_cast<int>(state.range(1));
    options.scale = 0.001;
    options.baseLine = 1000;
    return options;
}

struct ProfileCase {
    explicit ProfileCase(const benchmark::State& state) : options(OptionsFor(state)) {
        MakeProfile(doc, static_cast<int>(state.range(0)));
    }
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc{profile, prompt};
    MeshOptions options;
};

// A comb of at most `nodes` nodes: a tooth of width 4 per hundred nodes rising from a spine,
// the teeth's sides dense with nodes so that the curve keeps to them; long walls of nearly
// collinear samples, the caps' hardest case.
Curve Comb(int nodes) {
    const int teeth = nodes / 100;
    const int spine = 80;
    const int side = ((nodes - spine) / teeth - 4) / 2;
    Curve comb;
    comb.closed = true;
    for (int t = 0; t < teeth; ++t) {
        const int left = 50 + 9 * t;
        for (int i = 0; i < side; ++i)
            comb.points.push_back({left, 800 - 700 * i / side});
        comb.points.push_back({left, 100});
        comb.points.push_back({left + 4, 100});
        for (int i = 1; i <= side; ++i)
            comb.points.push_back({left + 4, 100 + 700 * i / side});
        comb.points.push_back({left + 6, 800});
        comb.points.push_back({left + 8, 800});
    }
    // The spine, its nodes as far apart as the teeth's: a piece between nodes much farther
    // apart than its neighbours' would overshoot and fold back.
    const int right = 50 + 9 * teeth;
    for (int y = 815; y < 900; y += 15)
        comb.points.push_back({right, y});
    for (int x = right; x > 50; x -= 15)
        comb.points.push_back({x, 900});
    for (int y = 900; y > 800; y -= 15)
        comb.points.push_back({50, y});
    return comb;
}

void CountTriangles(benchmark::State& state, std::size_t triangles) {
    state.counters["triangles"] = static_cast<double>(triangles);
}

std::size_t MeshBytes(const TriangleMesh& mesh) {
    return (mesh.positions.size() + mesh.normals.size()) * sizeof(Vec3f) +
           mesh.triangles.size() * sizeof(mesh.triangles[0]);
}

// Writing `bytes` bytes as floats into fresh memory, as the code measured fills its own.
void FillFloor(benchmark::State& state, std::size_t bytes) {
    for (auto _ : state) {
        std::vector<float> out(bytes / sizeof(float));
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<float>(i) * 0.5f;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

void Build(benchmark::State& state) {
    ProfileCase c(state);
    std::size_t triangles = 0;
    for (auto _ : state) {
        const MeshBuild build = BuildWatertightMesh(c.doc.CurveValue(), c.options);
        triangles = build.mesh.triangles.size();
        benchmark::DoNotOptimize(build.mesh.triangles.data());
    }
    CountTriangles(state, triangles);
}

void Build_Floor(benchmark::State& state) {
    ProfileCase c(state);
    const MeshBuild build = BuildWatertightMesh(c.doc.CurveValue(), c.options);
    FillFloor(state, MeshBytes(build.mesh));
    CountTriangles(state, build.mesh.triangles.size());
}

void Stl(benchmark::State& state) {
    ProfileCase c(state);
    const MeshBuild build = BuildWatertightMesh(c.doc.CurveValue(), c.options);
    for (auto _ : state)
        benchmark::DoNotOptimize(StlBytes(build.mesh).data());
    CountTriangles(state, build.mesh.triangles.size());
}

void Stl_Floor(benchmark::State& state) {
    ProfileCase c(state);
    const MeshBuild build = BuildWatertightMesh(c.doc.CurveValue(), c.options);
    FillFloor(state, 84 + 50 * build.mesh.triangles.size());
    CountTriangles(state, build.mesh.triangles.size());
}

struct PrismCase {
    explicit PrismCase(const benchmark::State& state)
        : comb(Comb(static_cast<int>(state.range(0)))) {
        options.solid = Solid::Prism;
        options.steps = static_cast<int>(state.range(1));
        options.scale = 0.001;
        options.baseLine = 1000;
        options.prismHeight = 0.25;
    }
    Curve comb;
    MeshOptions options;
};

void Prism(benchmark::State& state) {
    const PrismCase c(state);
    std::size_t triangles = 0;
    for (auto _ : state) {
        const MeshBuild build = BuildWatertightMesh(c.comb, c.options);
        if (!build.refusal.empty())
            state.SkipWithError(build.refusal.c_str());
        triangles = build.mesh.triangles.size();
        benchmark::DoNotOptimize(build.mesh.triangles.data());
    }
    CountTriangles(state, triangles);
}

void Prism_Floor(benchmark::State& state) {
    const PrismCase c(state);
    const MeshBuild build = BuildWatertightMesh(c.comb, c.options);
    FillFloor(state, MeshBytes(build.mesh));
    CountTriangles(state, build.mesh.triangles.size());
}

// Runs a program to its end; false when it could not start or failed.
bool RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool HaveOpenScad() {
    static const bool found = RunProgram({"openscad", "--version"});
    return found;
}

// The case's files in a folder of their own: the document, an STL of the size vorlan
// writes, the OpenSCAD script of the same outline, and an STL name for /dev/null.
struct ProcessCase {
    explicit ProcessCase(const benchmark::State& state) : c(state) {
        dir = fs::temp_directory_path() /
              ("vorlan_mesh_bench_" + std::to_string(getpid()) + "_" +
               std::to_string(state.range(0)) + "_" + std::to_string(state.range(1)));
        fs::create_directories(dir);
        const auto bytes = c.doc.SaveToBytes();
        WriteFileAtomically((dir / "profile.vor").string(), bytes);
        const MeshBuild build = BuildWatertightMesh(c.doc.CurveValue(), c.options);
        WriteFileAtomically((dir / "copy.stl").string(), StlBytes(build.mesh));
        triangles = build.mesh.triangles.size();
        std::string scad =
            "rotate_extrude($fn = " + std::to_string(c.options.sections) + ") polygon(points = [";
        char point[64];
        for (const Point2& p : build.outline.points) {
            std::snprintf(point, sizeof point, "[%.9g, %.9g],", p.u, p.v);
            scad += point;
        }
        scad += "]);\n";
        WriteFileAtomically((dir / "profile.scad").string(), scad);
        fs::create_symlink("/dev/null", dir / "null.stl");
    }
    ~ProcessCase() { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }

    ProfileCase c;
    fs::path dir;
    std::size_t triangles = 0;
};

void Process(benchmark::State& state) {
    ProcessCase p(state);
    const std::string sections = std::to_string(state.range(1));
    for (auto _ : state)
        if (!RunProgram({VORLAN_TOOL, "mesh", p.Path("profile.vor"), p.Path("out.stl"), "--steps",
                         "1", "--sections", sections}))
            state.SkipWithError("vorlan mesh failed");
    CountTriangles(state, p.triangles);
}

void Process_Floor(benchmark::State& state) {
    ProcessCase p(state);
    for (auto _ : state)
        if (!RunProgram({"dd", "if=" + p.Path("copy.stl"), "of=" + p.Path("out.stl"), "bs=1M",
                         "conv=fsync", "status=none"}))
            state.SkipWithError("dd failed");
    CountTriangles(state, p.triangles);
}

// OpenSCAD's own triangle count, from the binary STL it wrote; nothing when it wrote ASCII.
std::optional<std::uint32_t> BinaryStlTriangles(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    unsigned char head[84] = {};
    const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    if (!read || std::string_view(reinterpret_cast<const char*>(head), 5) == "solid")
        return std::nullopt;
    return std::uint32_t{head[80]} | std::uint32_t{head[81]} << 8 | std::uint32_t{head[82]} << 16 |
           std::uint32_t{head[83]} << 24;
}

void Process_Rival(benchmark::State& state) {
    if (!HaveOpenScad()) {
        state.SkipWithError("openscad is missing: no comparison (apt-get install "
                            "--no-install-recommends openscad)");
        return;
    }
    ProcessCase p(state);
    for (auto _ : state)
        if (!RunProgram({"openscad", "--export-format", "binstl", "-o", p.Path("scad.stl"),
                         p.Path("profile.scad")}))
            state.SkipWithError("openscad failed");
    const auto triangles = BinaryStlTriangles(p.Path("scad.stl"));
    if (!triangles)
        state.SkipWithError("openscad wrote no binary STL: not the same work");
    CountTriangles(state, triangles.value_or(0));
}

void Measure(benchmark::State& state) {
    ProcessCase p(state);
    const std::string sections = std::to_string(state.range(1));
    for (auto _ : state)
        if (!RunProgram({VORLAN_TOOL, "measure", p.Path("profile.vor"), "--steps", "1",
                         "--sections", sections}))
            state.SkipWithError("vorlan measure failed");
    CountTriangles(state, p.triangles);
}

void Measure_Floor(benchmark::State& state) {
    ProcessCase p(state);
    const std::string sections = std::to_string(state.range(1));
    for (auto _ : state)
        if (!RunProgram({VORLAN_TOOL, "mesh", p.Path("profile.vor"), p.Path("null.stl"), "--steps",
                         "1", "--sections", sections}))
            state.SkipWithError("vorlan mesh failed");
    CountTriangles(state, p.triangles);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const int points : {100, 1000, 10000})
        for (const int sections : {24, 200})
            b->Args({points, sections});
    b->Unit(benchmark::kMillisecond);
}

void PrismSizes(benchmark::internal::Benchmark* b) {
    for (const int nodes : {1000, 10000})
        for (const int steps : {5, 40})
            b->Args({nodes, steps});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Build)->Apply(Sizes);
BENCHMARK(Build_Floor)->Apply(Sizes);
BENCHMARK(Stl)->Apply(Sizes);
BENCHMARK(Stl_Floor)->Apply(Sizes);
BENCHMARK(Prism)->Apply(PrismSizes);
BENCHMARK(Prism_Floor)->Apply(PrismSizes);
BENCHMARK(Process)->Apply(Sizes)->UseRealTime();
BENCHMARK(Process_Floor)->Apply(Sizes)->UseRealTime();
BENCHMARK(Process_Rival)->Apply(Sizes)->UseRealTime();
BENCHMARK(Measure)->Apply(Sizes)->UseRealTime();
BENCHMARK(Measure_Floor)->Apply(Sizes)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!HaveOpenScad())
        std::printf("openscad is missing: the comparison with OpenSCAD is skipped "
                    "(apt-get install --no-install-recommends openscad)\n");
    return RunBenchmarksWithRatios(argc, argv);
}
