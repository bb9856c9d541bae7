// Opening a document in the editor: the real program started on a closed star of 1,000 to
// 1,000,000 nodes, timed until its window shows and it goes idle, and its peak memory as a
// ratio to what it must hold: the empty editor's own peak, the document (its nodes and one
// undo snapshot), the lathe's mesh at the detail the pane draws it with and a copy of its
// vertices and indices for OpenGL (the prism is built only once shown), and a picture of the
// whole screen. An open that does not settle within two minutes is reported as
// such. Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/open_bench
#include "BenchCurves.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/mesh/LatheMesh.h"
#include "core/model/Node.h"
#include "core/platform/MemoryProfile.h"
#include "core/preview/PreviewDetail.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kSettleLimit = std::chrono::seconds(120);
constexpr std::size_t kScreenBytes = 1280 * 1024 * 4;

void LoadStar(CVorlanEditorDoc& doc, int count) {
    LoadClosedCurve(doc, count, [count](int i) {
        const double angle = 2.0 * M_PI * i / count;
        const double radius = i % 2 == 0 ? 400.0 : 300.0;
        return CurvePoint{static_cast<int>(500 + radius * std::cos(angle)),
                          static_cast<int>(500 + radius * std::sin(angle)), 0};
    });
}

// The mesh's storage and, for OpenGL, its vertices as six floats and its indices.
std::size_t HeldBy(const Mesh& mesh) {
    const std::size_t vertices = mesh.VertexCount();
    return (mesh.Positions().size() + mesh.Normals().size()) * sizeof(MeshVector) +
           (mesh.Positions().empty() ? vertices * sizeof(SingleVertex) : 0) +
           2 * mesh.Indices().size() * sizeof(std::uint32_t) +
           mesh.Primitives().size() * sizeof(MeshPrimitive) + vertices * 6 * sizeof(float);
}

// The lathe as the pane draws it: past its triangle budget with fewer steps, or not at all.
std::size_t HeldFor(CVorlanEditorDoc& doc, int count) {
    const Curve curve = doc.CurveValue();
    const SolidSettings& solid = doc.solidSettings;
    std::size_t held = static_cast<std::size_t>(count) * (sizeof(CNode) + 12) + kScreenBytes;
    const PreviewDetail lathe = PreviewDetailFor(Solid::Lathe, curve, solid.steps, solid.sections);
    if (!lathe.tooLarge) {
        Mesh mesh;
        BuildLatheMesh(curve, {solid.sections, lathe.steps, solid.flipNormals}, mesh);
        held += HeldBy(mesh);
    }
    return held;
}

long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i >= 14)
            ticks += std::atol(field.c_str());
    return ticks;
}

std::size_t PeakBytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024;
    return 0;
}

struct Opened {
    double seconds;
    std::size_t peak;
};

// Starts the editor on `document` (none: an empty window) with a home of its own and waits
// until its window shows and its processor time stops growing.
std::optional<Opened> OpenInEditor(const std::optional<fs::path>& document, const fs::path& home) {
    for (const char* folder : {"config", "data", "run", "state"})
        fs::create_directories(home / folder);
    fs::permissions(home / "run", fs::perms::owner_all);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    for (const auto& [name, folder] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                       {"XDG_DATA_HOME", "data"},
                                       {"XDG_RUNTIME_DIR", "run"},
                                       {"XDG_STATE_HOME", "state"}})
        environment.push_back(std::string(name) + "=" + (home / folder).string());
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = VORLAN_EDITOR, path = document ? document->string() : "";
    std::vector<char*> argv{program.data()};
    if (document)
        argv.push_back(path.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return std::nullopt;
    const std::string wait = "timeout 120 xdotool search --sync --onlyvisible --pid " +
                             std::to_string(pid) + " >/dev/null";
    std::optional<Opened> opened;
    if (std::system(wait.c_str()) == 0) {
        long ticks = -1;
        auto settled = Clock::now();
        while (Clock::now() - start < kSettleLimit) {
            const long now = CpuTicks(pid);
            if (now == ticks)
                break;
            ticks = now;
            settled = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (Clock::now() - start < kSettleLimit)
            opened = Opened{std::chrono::duration<double>(settled - start).count(), PeakBytes(pid)};
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return opened;
}

void Open(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path dir =
        fs::temp_directory_path() / ("vorlan_open_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    doc.OnNewDocument();
    LoadStar(doc, count);
    const fs::path document = dir / "star.vor";
    doc.OnSaveDocument(document.string());
    static const std::optional<Opened> empty = OpenInEditor(std::nullopt, dir / "empty");
    const std::size_t held = (empty ? empty->peak : 0) + HeldFor(doc, count);
    for (auto _ : state) {
        const auto opened = OpenInEditor(document, dir / "home");
        if (!opened) {
            state.SkipWithError("the editor did not settle within two minutes");
            break;
        }
        state.SetIterationTime(opened->seconds);
        state.counters["peak_MB"] = static_cast<double>(opened->peak) / 1e6;
        state.counters["held_MB"] = static_cast<double>(held) / 1e6;
        state.counters["peak/held"] = static_cast<double>(opened->peak) / held;
    }
    fs::remove_all(dir);
}

BENCHMARK(Open)
    ->ArgName("nodes")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
