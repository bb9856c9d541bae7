// Sampling throughput and the cost of one undo checkpoint, for small to very large curves.
#include "BenchCurves.h"
#include "BenchRatios.h"
#include "DocFixture.h"
#include "core/curve/SampleCurve.h"
#include "core/doc/Archive.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kSteps = 10;

// A closed zig-zag curve of `count` nodes, built without a checkpoint per node.
std::unique_ptr<DocFixture> MakeCurve(int count) {
    auto fixture = std::make_unique<DocFixture>();
    // Node 3 lands at x 3 and y 757, since 3 * 7919 is 23757. The product must fit an int, which
    // it does for i up to 271181.
    LoadClosedCurve(*fixture->doc, count, [](int i) {
        return CurvePoint{i % 1000, (i * 7919) % 1000, i % 2};
    });
    return fixture;
}

struct Point {
    float x;
    float y;
};

void Sampling(benchmark::State& state) {
    const auto fixture = MakeCurve(static_cast<int>(state.range(0)));
    const Curve curve = fixture->doc->CurveValue();
    // The callback below writes through a bare pointer with no bounds check, so the buffer must be
    // sized with the same curve, steps and mode that SampleCurve gets.
    std::vector<Point> points(
        static_cast<size_t>(SamplePointCount(curve, kSteps, SampleMode::EndInclusive)));
    for (auto _ : state) {
        Point* out = points.data();
        SampleCurve<float>(curve, kSteps, Direction::Forward, SampleMode::EndInclusive,
                           [&](float x, float y) {
                               *out++ = {x, y};
                           });
        // Makes the stores count as observed; otherwise the compiler could drop them, as nothing
        // here reads the points.
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

// Storing the same number of points with the same three additions per coordinate.
void Sampling_Floor(benchmark::State& state) {
    const auto fixture = MakeCurve(static_cast<int>(state.range(0)));
    std::vector<Point> points(static_cast<size_t>(
        SamplePointCount(fixture->doc->CurveValue(), kSteps, SampleMode::EndInclusive)));
    for (auto _ : state) {
        float x = 0, y = 0;
        for (Point& point : points) {
            x += 1.5f;
            y += 0.5f;
            point = {x, y};
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}

void Checkpoint(benchmark::State& state) {
    const auto fixture = MakeCurve(static_cast<int>(state.range(0)));
    for (auto _ : state)
        fixture->doc->TakeCheckpoint();
    // Twelve bytes are the three 32-bit numbers of a node, on top of a fixed 19: 1000 nodes count
    // as 12019 bytes per checkpoint.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(19 + 12 * fixture->doc->NodeCount()));
}

// A memcpy of a snapshot's bytes into a freshly allocated block.
void Checkpoint_Floor(benchmark::State& state) {
    const auto fixture = MakeCurve(static_cast<int>(state.range(0)));
    const std::vector<unsigned char> snapshot = fixture->doc->SaveToBytes();
    for (auto _ : state) {
        // Allocated inside the loop, so the floor also pays for the block's allocation, its zero
        // fill by the vector and its release.
        std::vector<unsigned char> copy(snapshot.size());
        std::memcpy(copy.data(), snapshot.data(), snapshot.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(snapshot.size()));
}

} // namespace

// Case and floor need the same arguments, as the ratio pairs them by full name: a size registered
// for Sampling but not for Sampling_Floor would get no row in the table.
BENCHMARK(Sampling)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(Sampling_Floor)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(Checkpoint)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(Checkpoint_Floor)->Arg(10)->Arg(1000)->Arg(100000);

VORLAN_BENCHMARK_MAIN();
