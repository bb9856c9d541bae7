// The lathe list's call stream: its shape, its geometry, the direction rule, the repairs of
// the end rows, degenerate curves and the memory failure path.
#include "PreviewFixture.h"
#include "core/model/Point.h"
#include "core/preview/PreviewLists.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One grid point as the list gives it: its normal and its vertex.
struct LatheVertex {
    std::array<double, 3> normal;
    std::array<double, 3> vertex;
};

// Strip j holds, per sample, the vertex on meridian j and the one on meridian j + 1.
struct LatheStrip {
    // Both vectors grow together, so index i is the same sample in each.
    std::vector<LatheVertex> here;
    std::vector<LatheVertex> next;
};

// Checks the list's frame (one list, quad strips of normal-vertex pairs) and takes it apart.
std::vector<LatheStrip> ParseLatheList(const std::vector<GlCall>& calls, GLuint handle) {
    // GenLists is optional because a rebuild under an existing handle does not ask for a new one.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    // Where the stream may end too early, at() throws, which fails the test instead of reading
    // past the end.
    std::vector<LatheStrip> strips;
    std::size_t at = 0;
    if (at < calls.size() && calls[at].function == GlFunction::GenLists)
        ++at;
    EXPECT_EQ(calls.at(at).function, GlFunction::NewList);
    EXPECT_EQ(calls.at(at).first, handle);
    EXPECT_EQ(calls.at(at).second, static_cast<GLenum>(GL_COMPILE));
    ++at;
    while (at < calls.size() && calls[at].function == GlFunction::Begin) {
        EXPECT_EQ(calls[at].second, static_cast<GLenum>(GL_QUAD_STRIP));
        ++at;
        LatheStrip strip;
        // One sample is four calls: normal and vertex on this meridian, then normal and vertex on
        // the next. A call of another kind in the normal's place ends the strip and must be End.
        while (calls.at(at).function == GlFunction::Normal3f) {
            EXPECT_EQ(calls.at(at + 1).function, GlFunction::Vertex3f);
            EXPECT_EQ(calls.at(at + 2).function, GlFunction::Normal3f);
            EXPECT_EQ(calls.at(at + 3).function, GlFunction::Vertex3f);
            strip.here.push_back({calls[at].v, calls[at + 1].v});
            strip.next.push_back({calls[at + 2].v, calls[at + 3].v});
            at += 4;
        }
        EXPECT_EQ(calls.at(at).function, GlFunction::End);
        ++at;
        strips.push_back(strip);
    }
    EXPECT_EQ(calls.at(at).function, GlFunction::EndList);
    EXPECT_EQ(at + 1, calls.size()) << "nothing follows the list's end";
    return strips;
}

// The samples are those along one meridian, both ends included; the quads are counted over the
// whole solid.
struct CountCase {
    const char* name;
    std::vector<Point> nodes;
    bool closed;
    int steps;
    int sections;
    std::size_t samples;
    std::size_t quads;
};

class LatheCounts : public testing::TestWithParam<CountCase> {};

TEST_P(LatheCounts, OneStripPerMeridianWithOnePairPerSample) {
    const CountCase& c = GetParam();
    PreviewFixture f(c.nodes, c.closed);
    f.doc->solidSettings.steps = c.steps;
    f.doc->solidSettings.sections = c.sections;
    ASSERT_TRUE(f.BuildLathe());
    EXPECT_EQ(f.lists.lathe, 1u);
    EXPECT_EQ(f.sink.Calls().front().function, GlFunction::GenLists);
    EXPECT_EQ(f.sink.Calls().front().first, 1u);
    // Parsing also checks that the list was compiled under handle 1, the one GenLists gave.
    const std::vector<LatheStrip> strips = ParseLatheList(f.sink.Calls(), 1);
    ASSERT_EQ(strips.size(), static_cast<std::size_t>(c.sections));
    std::size_t quads = 0;
    for (const LatheStrip& strip : strips) {
        EXPECT_EQ(strip.here.size(), c.samples);
        // A quad strip of n vertex pairs draws n - 1 quads.
        quads += strip.here.size() - 1;
    }
    EXPECT_EQ(quads, c.quads);
    EXPECT_TRUE(AllFinite(f.sink.Calls()));
}

// An open curve of n nodes has n - 3 pieces and a closed one has n. The samples are pieces x steps
// + 1, the quads sections x pieces x steps. Open4 has 1 piece: 1 x 5 + 1 = 6 samples and 24 x 5 =
// 120 quads. Closed3 has 3: 16 samples and 24 x 15 = 360 quads. Open6Coarse gives 3 x 2 + 1 = 7
// and 3 x 6 = 18, Closed5Finest 5 x 40 + 1 = 201 and 200 x 200 = 40000.
INSTANTIATE_TEST_SUITE_P(
    Examples, LatheCounts,
    testing::Values(
        CountCase{"Open4", {{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false, 5, 24, 6, 120},
        CountCase{"Closed3", {{100, 100}, {300, 150}, {200, 400}}, true, 5, 24, 16, 360},
        CountCase{"Open6Coarse",
                  {{0, 0}, {50, 50}, {80, 150}, {60, 250}, {40, 350}, {0, 400}},
                  false,
                  2,
                  3,
                  7,
                  18},
        CountCase{"Closed5Finest",
                  {{100, 100}, {300, 150}, {350, 300}, {200, 400}, {80, 250}},
                  true,
                  40,
                  200,
                  201,
                  40000}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(LatheBuilder, BuildsOnlyCurvesWithAPiece) {
    // The end nodes of an open curve only shape it, so three nodes leave no piece between them,
    // while the same three closed do. A refused build must not touch OpenGL or take a handle.
    PreviewFixture openThree({{10, 0}, {100, 100}, {150, 300}}, false);
    EXPECT_FALSE(openThree.BuildLathe());
    EXPECT_TRUE(openThree.sink.Calls().empty());
    EXPECT_EQ(openThree.lists.lathe, 0u);

    PreviewFixture two({{10, 0}, {100, 100}}, false);
    EXPECT_FALSE(two.BuildLathe());
    EXPECT_TRUE(two.sink.Calls().empty());

    PreviewFixture closedThree({{10, 0}, {100, 100}, {150, 300}}, true);
    EXPECT_TRUE(closedThree.BuildLathe());
}

TEST(LatheBuilder, ReusesItsHandleUntilTheDocumentResetsIt) {
    PreviewFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false);
    ASSERT_TRUE(f.BuildLathe());
    // The text includes the GenLists call, which the rebuild lacks; that is why the comparison
    // below puts the line back in front.
    const std::string first = f.sink.Text();
    f.sink.Clear();
    ASSERT_TRUE(f.BuildLathe());
    EXPECT_EQ(CountCalls(f.sink.Calls(), GlFunction::GenLists), 0);
    EXPECT_EQ(f.sink.Calls().front().function, GlFunction::NewList);
    EXPECT_EQ(f.sink.Calls().front().first, 1u);
    EXPECT_EQ("glGenLists 1\n" + f.sink.Text(), first) << "a rebuild compiles the same list";

    // Zero means that no list exists, so the next build asks for a new handle. The sink counts on
    // through Clear, hence 2.
    f.lists.lathe = 0;
    f.sink.Clear();
    ASSERT_TRUE(f.BuildLathe());
    EXPECT_EQ(f.lists.lathe, 2u);
    ParseLatheList(f.sink.Calls(), 2);
}

// With one step the samples are the nodes themselves. Interior nodes (100,100), (200,300),
// (50,500): scale 400 (the height range beats the largest x 200), mid-height 300. The first
// three nodes turn positively, so the curve is sampled from the end: N3, N2, N1.
TEST(LatheBuilder, TurnsTheScaledSamplesAboutTheAxis) {
    PreviewFixture f({{0, 0}, {100, 100}, {200, 300}, {50, 500}, {0, 600}}, false);
    f.doc->solidSettings.steps = 1;
    f.doc->solidSettings.sections = 4;
    ASSERT_TRUE(f.BuildLathe());
    const std::vector<LatheStrip> strips = ParseLatheList(f.sink.Calls(), 1);
    ASSERT_EQ(strips.size(), 4u);
    // Radius is x / 400 and depth is (300 - y) / 400, so greater heights get smaller depths. N3
    // gives 50 / 400 = 0.125 and (300 - 500) / 400 = -0.5, N2 gives 0.5 and 0, N1 gives 0.25 and
    // 0.5.
    const std::array<std::array<double, 2>, 3> radiusAndDepth{
        {{0.125, -0.5}, {0.5, 0.0}, {0.25, 0.5}}};
    const double angleStep = 6.283185307 / 4;
    for (std::size_t j = 0; j < strips.size(); ++j) {
        for (std::size_t i = 0; i < 3; ++i) {
            const auto [radius, depth] = radiusAndDepth[i];
            const double angle = static_cast<double>(j) * angleStep;
            ExpectNear(strips[j].here[i].vertex,
                       {radius * std::cos(angle), radius * std::sin(angle), depth}, 1e-6);
            // Neighbouring strips share their meridian exactly.
            const LatheVertex& shared = strips[(j + 1) % 4].here[i];
            EXPECT_EQ(strips[j].next[i].vertex, shared.vertex);
            EXPECT_EQ(strips[j].next[i].normal, shared.normal);
        }
    }
}

// The nodes fix the turn at N1; the expected direction is that turn, reversed if flip is set.
struct DirectionCase {
    const char* name;
    std::vector<Point> nodes;
    bool flip;
    bool fromTheEnd; // sampled from N(n-2) back to N1
};

class LatheDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(LatheDirection, FollowsTheTurnOfTheFirstThreeNodesAndTheFlipSwitch) {
    const DirectionCase& c = GetParam();
    PreviewFixture f(c.nodes, false);
    // With one step the samples fall on nodes, so the first one is exactly N1 or N(n-2).
    f.doc->solidSettings.steps = 1;
    f.doc->solidSettings.flipNormals = c.flip ? 1 : 0;
    ASSERT_TRUE(f.BuildLathe());
    const std::vector<LatheStrip> strips = ParseLatheList(f.sink.Calls(), 1);
    // N1 is at height 100, N(n-2) at height 300; the mid-height is 200, the scale 200.
    const double firstDepth = strips[0].here.front().vertex[2];
    // Depth falls as height grows: a start at N(n-2) gives (200 - 300) / 200 = -0.5, a start at N1
    // gives +0.5.
    EXPECT_NEAR(firstDepth, c.fromTheEnd ? -0.5 : 0.5, 1e-6);
}

// The turn is the sign of the cross product of the first two segments. Positive has (100,100) and
// (0,200): 100 x 200 - 100 x 0 = 20000. Negative has (-100,100) and (0,200), which gives -20000.
// The straight case gives 0 and goes forward, as a negative turn does.
INSTANTIATE_TEST_SUITE_P(
    Rule, LatheDirection,
    testing::Values(
        DirectionCase{"Positive", {{0, 0}, {100, 100}, {100, 300}, {0, 400}}, false, true},
        DirectionCase{"PositiveFlipped", {{0, 0}, {100, 100}, {100, 300}, {0, 400}}, true, false},
        DirectionCase{"Negative", {{200, 0}, {100, 100}, {100, 300}, {0, 400}}, false, false},
        DirectionCase{"NegativeFlipped", {{200, 0}, {100, 100}, {100, 300}, {0, 400}}, true, true},
        DirectionCase{"StraightCountsAsNotPositive",
                      {{100, 0}, {100, 100}, {100, 300}, {0, 400}},
                      false,
                      false}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

TEST(LatheBuilder, FlipNormalsReversesEveryStripAndTurnsItsNormals) {
    const std::vector<Point> nodes{{0, 0},    {60, 80},  {120, 200}, {140, 320},
                                   {90, 420}, {40, 520}, {0, 600}};
    PreviewFixture plain(nodes, false);
    PreviewFixture flipped(nodes, false);
    flipped.doc->solidSettings.flipNormals = true;
    ASSERT_TRUE(plain.BuildLathe());
    ASSERT_TRUE(flipped.BuildLathe());
    const auto a = ParseLatheList(plain.sink.Calls(), 1);
    const auto b = ParseLatheList(flipped.sink.Calls(), 1);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t j = 0; j < a.size(); ++j) {
        const std::size_t n = a[j].here.size();
        ASSERT_EQ(b[j].here.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const LatheVertex& forward = a[j].here[i];
            // The flipped curve runs from the other end, so row i is met by row n - 1 - i of the
            // same strip.
            const LatheVertex& backward = b[j].here[n - 1 - i];
            ExpectNear(backward.vertex, forward.vertex, 1e-4);
            // The normals need only point clearly apart. They cannot be exact opposites in the end
            // rows, because the last row borrows the normals of the row before it, and the two
            // directions have different rows last.
            EXPECT_LT(Dot(forward.normal, backward.normal), -0.5) << "strip " << j << " row " << i;
        }
    }
}

TEST(LatheBuilder, FirstSampleOnTheAxisTakesTheSecondSamplesNormals) {
    // N1 lies on the axis and the curve is sampled forward, so it is the first sample.
    PreviewFixture f({{100, 0}, {0, 100}, {120, 250}, {80, 400}, {150, 500}}, false);
    ASSERT_TRUE(f.BuildLathe());
    for (const LatheStrip& strip : ParseLatheList(f.sink.Calls(), 1)) {
        // At radius 0 the meridians meet in one point and there is no direction around the axis to
        // take a normal from, so the row is given its neighbour's.
        EXPECT_EQ(strip.here[0].normal, strip.here[1].normal);
        EXPECT_EQ(strip.next[0].normal, strip.next[1].normal);
        EXPECT_NEAR(strip.here[0].vertex[0], 0.0, 1e-6);
    }
}

TEST(LatheBuilder, LastRowTakesTheNormalsOfTheRowBeforeInAnOpenCurve) {
    // The first segments (90,100) and (50,200) turn positively, so the curve is sampled from the
    // end and the last row is N1. It is off the axis, which shows that the borrowed normal does
    // not depend on a zero radius.
    PreviewFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}, {60, 500}}, false);
    ASSERT_TRUE(f.BuildLathe());
    for (const LatheStrip& strip : ParseLatheList(f.sink.Calls(), 1)) {
        const std::size_t last = strip.here.size() - 1;
        EXPECT_EQ(strip.here[last].normal, strip.here[last - 1].normal);
        EXPECT_EQ(strip.next[last].normal, strip.next[last - 1].normal);
    }
}

TEST(LatheBuilder, LastSampleOfAClosedCurveRepeatsTheFirstWithItsNormals) {
    PreviewFixture f({{100, 100}, {300, 150}, {200, 400}}, true);
    ASSERT_TRUE(f.BuildLathe());
    for (const LatheStrip& strip : ParseLatheList(f.sink.Calls(), 1)) {
        // Three pieces of five steps make 15 samples, and the 16th comes back to the first. Its
        // normals must be equal exactly, or the lighting would show a seam there; the vertices may
        // differ by rounding.
        ASSERT_EQ(strip.here.size(), 16u);
        EXPECT_EQ(strip.here.back().normal, strip.here.front().normal);
        EXPECT_EQ(strip.next.back().normal, strip.next.front().normal);
        ExpectNear(strip.here.back().vertex, strip.here.front().vertex, 1e-5);
    }
}

// These curves have a piece to draw, but somewhere no size, no direction or no radius to divide
// by.
struct DegenerateCase {
    const char* name;
    std::vector<Point> nodes;
    bool closed;
};

class LatheDegenerate : public testing::TestWithParam<DegenerateCase> {};

// Such a curve must still be built as a well-formed list. One NaN or infinity sent to OpenGL would
// spoil the drawing without any error being reported.
TEST_P(LatheDegenerate, SendsOnlyFiniteNumbers) {
    const DegenerateCase& c = GetParam();
    PreviewFixture f(c.nodes, c.closed);
    ASSERT_TRUE(f.BuildLathe());
    EXPECT_TRUE(AllFinite(f.sink.Calls()));
    ParseLatheList(f.sink.Calls(), 1);
}

// The scale comes from the interior nodes, the first and last being left out even in a closed
// curve, so two of the cases have scale 0. AllNodesEqual is different: its height range is 0 but
// its largest x is 70, so it has a scale and lacks a direction instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, LatheDegenerate,
    testing::Values(
        // Scale 0: the interior nodes sit on the axis at one height.
        DegenerateCase{
            "InteriorOnOnePointOfTheAxis", {{50, 0}, {0, 100}, {0, 100}, {50, 200}}, false},
        DegenerateCase{
            "ClosedWithItsOneInteriorNodeOnTheAxis", {{50, 0}, {0, 100}, {80, 200}}, true},
        DegenerateCase{"AllNodesOnTheAxis", {{0, 0}, {0, 100}, {0, 200}, {0, 300}}, false},
        DegenerateCase{"AllNodesEqual", {{70, 70}, {70, 70}, {70, 70}}, true},
        DegenerateCase{"InteriorSampleOnTheAxis",
                       {{100, 0}, {100, 100}, {0, 200}, {100, 300}, {100, 400}},
                       false},
        DegenerateCase{
            "RepeatedNode", {{100, 0}, {100, 100}, {100, 100}, {200, 200}, {100, 300}}, false},
        DegenerateCase{
            "EveryEndSampleOnTheAxis", {{0, 0}, {0, 100}, {0, 300}, {0, 400}, {0, 500}}, false}),
    [](const testing::TestParamInfo<DegenerateCase>& info) { return info.param.name; });

TEST(LatheBuilder, ASampleOnTheAxisTakesTheNormalOfTheSampleBefore) {
    // One step: the samples are N1, N2 (on the axis), N3, in this order.
    PreviewFixture f({{100, 0}, {100, 100}, {0, 200}, {100, 300}, {100, 400}}, false);
    // N2 is the middle one of three samples, so it has index 1 from whichever end the sampling
    // starts, and index 0 is the sample before it.
    f.doc->solidSettings.steps = 1;
    ASSERT_TRUE(f.BuildLathe());
    for (const LatheStrip& strip : ParseLatheList(f.sink.Calls(), 1)) {
        ASSERT_EQ(strip.here.size(), 3u);
        EXPECT_EQ(strip.here[1].normal, strip.here[0].normal);
    }
}

// The mesh's vertices, a position and a normal each: samples × sections of them.
constexpr std::size_t kGridBytes = 6 * 24 * sizeof(SingleVertex);

struct MemoryCase {
    const char* name;
    std::size_t limit;
};

class LatheMemory : public testing::TestWithParam<MemoryCase> {};

// The memory has to be obtained before NewList, since compiling under an existing handle replaces
// the list it names. A failure then leaves the old picture in place under handle 1.
TEST_P(LatheMemory, FailureKeepsThePreviousListAndTellsTheUser) {
    PreviewFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false);
    ASSERT_TRUE(f.BuildLathe());
    f.sink.Clear();
    // The fifth node adds a second piece, so the mesh grows from 6 to 2 x 5 + 1 = 11 samples per
    // meridian. The limits are measured against that larger size.
    f.doc->AddNode({30, 500});
    EXPECT_FALSE(f.BuildLathe({GetParam().limit}));
    EXPECT_TRUE(f.sink.Calls().empty()) << "nothing compiled";
    EXPECT_EQ(f.lists.lathe, 1u);
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].text, "   Insufficient Memory for Preview!");
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(f.prompt.shown[0].buttons, PromptButtons::Ok);
}

// The new curve has 11 samples per meridian.
INSTANTIATE_TEST_SUITE_P(
    Allocations, LatheMemory,
    testing::Values(MemoryCase{"NoRoomForTheVertices", 0},
                    MemoryCase{"HalfTheVertices", 11 * 12 * sizeof(SingleVertex)},
                    MemoryCase{"OneByteShort", 11 * 24 * sizeof(SingleVertex) - 1}),
    [](const testing::TestParamInfo<MemoryCase>& info) { return info.param.name; });

TEST(LatheBuilder, BuildsWithinAnExactLimit) {
    PreviewFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false);
    // The limit is inclusive: a mesh of exactly that many bytes still fits, and no message
    // appears.
    EXPECT_TRUE(f.BuildLathe({kGridBytes}));
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST(LatheBuilder, ShowsTheMemoryMessageAgainUntilItIsSeen) {
    PreviewFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false);
    // NotShown means that the user has not seen the message, so it is offered again; the Ok at the
    // third showing ends the loop.
    f.prompt.answers = {PromptAnswer::NotShown, PromptAnswer::NotShown, PromptAnswer::Ok};
    EXPECT_FALSE(f.BuildLathe({0}));
    EXPECT_EQ(f.prompt.shown.size(), 3u);
    EXPECT_EQ(f.lists.lathe, 0u) << "a list never built stays unallocated";
    EXPECT_TRUE(f.sink.Calls().empty());
}

TEST(LatheBuilder, GivesUpOnAPromptThatCanShowNothing) {
    PreviewFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false);
    // The queue holds more refusals than the attempts allowed, so it is the limit that ends the
    // loop. Raising kMemoryMessageAttempts beyond 100 needs a longer queue here.
    f.prompt.answers.assign(100, PromptAnswer::NotShown);
    EXPECT_FALSE(f.BuildLathe({0}));
    EXPECT_EQ(f.prompt.shown.size(), static_cast<size_t>(kMemoryMessageAttempts));
}

TEST(LatheBuilder, RefusesAGridLargerThanMemory) {
    PreviewFixture f({{10, 0}, {100, 100}, {150, 300}, {20, 400}}, false);
    // The samples would number 2147483647 + 1, one more than a signed 32-bit integer holds, and
    // the grid about 4.6e18 vertices. Their size in bytes exceeds 64 bits, so a product that
    // wrapped round could look small enough to allocate. The build has to refuse first, with one
    // message.
    f.doc->solidSettings.sections = std::numeric_limits<std::int32_t>::max();
    f.doc->solidSettings.steps = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(f.BuildLathe());
    EXPECT_EQ(f.prompt.shown.size(), 1u);
}

} // namespace
