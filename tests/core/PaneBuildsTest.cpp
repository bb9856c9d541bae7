// The preview pane's background work without a window: the pace of a drag's rebuilds, the
// thread that runs only the newest job, and the builds that leave a crossing cap for later.
#include "core/preview/PaneBuilds.h"

#include "core/mesh/PrismMesh.h"
#include "core/preview/DragRebuildPace.h"
#include "core/preview/LatestJobThread.h"

#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(DragRebuildPace, BuildsFromTheNewestCurveOnceTheBuildBeforeIsDrawn) {
    // m: moved, a: arrived, d: drawn, s: stopped; each step's answer, '1' for "start a build".
    const struct {
        const char* steps;
        const char* starts;
    } cases[] = {
        {"m", "1"},         {"mmm", "100"}, // moves while building wait, unqueued
        {"mmad", "1001"},                   // the frame drawn frees the newest move
        {"mad", "100"},                     // nothing moved meanwhile
        {"mdmad", "10001"},                 // a frame drawn while building frees nothing
        {"madm", "1001"},                   // free again after the frame
        {"mamd", "1001"},                   // a move between arrival and frame waits for the frame
        {"mmsm", "1001"},                   // a stop drops the waiting move and the running build
        {"mmsad", "10000"},                 // a late arrival after a stop starts nothing
    };
    for (const auto& c : cases) {
        DragRebuildPace pace;
        std::string starts;
        for (const char* step = c.steps; *step != '\0'; ++step) {
            bool start = false;
            switch (*step) {
            case 'm':
                start = pace.Moved();
                break;
            case 'a':
                pace.Arrived();
                break;
            case 'd':
                start = pace.Drawn();
                break;
            case 's':
                pace.Stop();
                break;
            }
            starts += start ? '1' : '0';
        }
        EXPECT_EQ(starts, c.starts) << c.steps;
    }
}

TEST(LatestJobThread, RunsTheNewestWaitingJobAndDoesNotWaitForARunningOne) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    auto ran = std::make_shared<std::vector<int>>();
    std::promise<void> lastDone;
    std::promise<void> held;
    std::shared_future<void> holding = held.get_future().share();
    {
        LatestJobThread thread;
        thread.Post([&started, released, ran] {
            started.set_value();
            released.wait();
            ran->push_back(1);
        });
        started.get_future().wait();
        thread.Post([ran] { ran->push_back(2); });
        thread.Post([ran, &lastDone] {
            ran->push_back(3);
            lastDone.set_value();
        });
        release.set_value();
        lastDone.get_future().wait();
        EXPECT_EQ(*ran, (std::vector<int>{1, 3}));

        std::promise<void> holdingStarted;
        thread.Post([&holdingStarted, holding] {
            holdingStarted.set_value();
            holding.wait();
        });
        holdingStarted.get_future().wait();
        thread.Post([ran] { ran->push_back(4); });
    }
    // The owner went while a job ran: it did not wait, and the job waiting went with it.
    EXPECT_EQ(ran.use_count(), 1);
    held.set_value();
    EXPECT_EQ(*ran, (std::vector<int>{1, 3}));
}

// A closed zigzag whose outline crosses itself many times.
Curve CrossingCurve(int count) {
    Curve curve{{}, true};
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * M_PI * 7.0 * i / count;
        curve.points.push_back(
            {static_cast<int>(500 + 300 * std::cos(angle)),
             static_cast<int>(500 + (i % 2 == 0 ? 300 : 150) * std::sin(angle + i)), 0});
    }
    return curve;
}

Curve Square() {
    return {{{100, 100}, {400, 100}, {400, 400}, {100, 400}}, true};
}

std::vector<MeshVector> PositionsOf(const Mesh& mesh) {
    std::vector<MeshVector> positions;
    for (std::uint32_t v = 0; v < mesh.VertexCount(); ++v)
        positions.push_back(mesh.Position(v));
    return positions;
}

void ExpectSameMesh(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(PositionsOf(a), PositionsOf(b));
    EXPECT_EQ(std::vector<std::uint32_t>(a.Indices().begin(), a.Indices().end()),
              std::vector<std::uint32_t>(b.Indices().begin(), b.Indices().end()));
    EXPECT_EQ(a.Primitives().size(), b.Primitives().size());
}

TEST(PaneBuilds, ACrossingOutlineGetsItsWallsAtOnceAndItsCapFromTheFill) {
    const PrismParameters prism{5, 0.5f, false};
    for (const Curve& curve : {Square(), CrossingCurve(60)}) {
        const bool crossing = curve.points.size() > 4;
        EXPECT_EQ(CapOutlineCrossesItself(curve, prism), crossing);
        Mesh whole;
        ASSERT_EQ(BuildPrismMesh(curve, prism, whole), BuildResult::Built);

        SolidBuild build;
        build.curve = curve;
        build.solid = Solid::Prism;
        build.prism = prism;
        build.Run();
        ASSERT_EQ(build.result, BuildResult::Built);
        EXPECT_EQ(build.capLeftOut, crossing);
        if (!crossing) {
            ExpectSameMesh(build.mesh, whole);
            continue;
        }
        EXPECT_EQ(build.mesh.Surfaces()[kPrismTopCap].primitiveCount, 0u);
        EXPECT_EQ(build.mesh.Surfaces()[kPrismWalls].primitiveCount,
                  whole.Surfaces()[kPrismWalls].primitiveCount);

        CapFill fill;
        fill.curve = curve;
        fill.prism = prism;
        fill.Run();
        ASSERT_TRUE(fill.filled);
        Mesh filled;
        ASSERT_EQ(BuildPrismMeshOverCap(curve, prism, fill.cap, filled), BuildResult::Built);
        ExpectSameMesh(filled, whole);
    }
}

TEST(PaneBuilds, TheLatheOfADragIsTheLatheOfTheCurve) {
    const LatheParameters lathe{24, 5, false};
    const Curve open{{{10, 10}, {100, 200}, {150, 400}, {60, 600}, {0, 700}}, false};
    SolidBuild build;
    build.curve = open;
    build.lathe = lathe;
    build.Run();
    Mesh expected;
    ASSERT_EQ(BuildLatheMesh(open, lathe, expected), BuildResult::Built);
    ASSERT_EQ(build.result, BuildResult::Built);
    ExpectSameMesh(build.mesh, expected);

    build.curve.points.resize(3);
    build.Run();
    EXPECT_EQ(build.result, BuildResult::NoSolid) << "three open nodes make no lathe";
}

} // namespace
