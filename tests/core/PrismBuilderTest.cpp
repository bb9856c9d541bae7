// The prism and cap lists' call stream: the frame of both lists, the ring, the facing rule,
// the tessellated caps with their crossing vertices, degenerate curves and memory failure.
#include "PreviewFixture.h"
#include "core/mesh/PrismMesh.h"
#include "core/model/Point.h"
#include "core/preview/PreviewLists.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Vec = std::array<double, 3>;

// Builds prisms through the fixture and takes the recorded calls apart again, so the tests can
// look at walls, caps and facing separately. The parser insists on the exact order of calls in
// both lists and returns the side strip, the cap calls and the winding changes. Helpers then turn
// the cap's primitives into triangles for area and coverage checks. The remaining tests cover
// rebuilding, open curves, the memory limit and nodes that coincide.
struct SidePair {
    Vec normal;
    Vec bottom;
    Vec top;
};

// The cap list is compiled once and called twice from the prism list, so its vertices appear here
// a single time.
struct PrismStream {
    std::vector<GlCall> cap;       // the calls between the cap list's start and end
    std::vector<SidePair> side;    // the side strip, closing pair included
    std::array<GLenum, 4> faces{}; // walls, top cap, bottom cap, after the list
    // The shift applied before the second call of the cap list, which carries the top cap down to
    // the bottom.
    Vec translation{};
};

// Checks the frame of both lists on a fresh document (cap list 1, prism list 2) and takes
// them apart.
PrismStream ParsePrismLists(const std::vector<GlCall>& calls) {
    PrismStream s;
    std::size_t at = 0;
    // Checks the call at the current position and steps past it. A wrong function is reported and
    // parsing goes on, while at() throws if the stream ends early, so a short stream fails instead
    // of being read past its end.
    const auto expect = [&](GlFunction function) {
        EXPECT_EQ(calls.at(at).function, function) << "call " << at;
        return calls.at(at++);
    };
    // For glGenLists the number is how many lists are asked for, for glNewList it is the handle.
    // That is why both glGenLists calls carry 1 while the handles are 1 and 2.
    EXPECT_EQ(expect(GlFunction::GenLists).first, 1u);
    EXPECT_EQ(expect(GlFunction::NewList).first, 1u);
    while (calls.at(at).function != GlFunction::EndList)
        s.cap.push_back(calls[at++]);
    expect(GlFunction::EndList);
    EXPECT_EQ(expect(GlFunction::GenLists).first, 1u);
    EXPECT_EQ(expect(GlFunction::NewList).first, 2u);
    s.faces[0] = expect(GlFunction::FrontFace).second;
    EXPECT_EQ(expect(GlFunction::Begin).second, static_cast<GLenum>(GL_QUAD_STRIP));
    // The strip has no fixed length: it lasts as long as another normal follows, and each normal
    // must bring one bottom and one top vertex.
    while (calls.at(at).function == GlFunction::Normal3d) {
        SidePair pair;
        pair.normal = expect(GlFunction::Normal3d).v;
        pair.bottom = expect(GlFunction::Vertex3d).v;
        pair.top = expect(GlFunction::Vertex3d).v;
        s.side.push_back(pair);
    }
    expect(GlFunction::End);
    s.faces[1] = expect(GlFunction::FrontFace).second;
    EXPECT_EQ(expect(GlFunction::Normal3d).v, (Vec{0, 0, 1}));
    EXPECT_EQ(expect(GlFunction::CallList).first, 1u);
    // The push and pop keep the shift inside the list; without them it would move whatever is
    // drawn after the prism.
    expect(GlFunction::PushMatrix);
    s.translation = expect(GlFunction::Translated).v;
    s.faces[2] = expect(GlFunction::FrontFace).second;
    EXPECT_EQ(expect(GlFunction::Normal3f).v, (Vec{0, 0, -1}));
    EXPECT_EQ(expect(GlFunction::CallList).first, 1u);
    expect(GlFunction::PopMatrix);
    // The list must leave the winding as the rest of the drawing expects it, which the facing test
    // pins to GL_CCW.
    s.faces[3] = expect(GlFunction::FrontFace).second;
    expect(GlFunction::EndList);
    EXPECT_EQ(at, calls.size()) << "nothing follows the prism list";
    return s;
}

using Triangle = std::array<Vec, 3>;

// The cap's primitives as triangles.
std::vector<Triangle> CapTriangles(const std::vector<GlCall>& cap) {
    std::vector<Triangle> triangles;
    GLenum mode = 0;
    std::vector<Vec> vertices;
    for (const GlCall& call : cap) {
        // Vertices are collected per primitive and turned into triangles at its glEnd. Any other
        // call inside the cap is reported as a failure.
        if (call.function == GlFunction::Begin) {
            mode = call.second;
            vertices.clear();
        } else if (call.function == GlFunction::Vertex3dv) {
            vertices.push_back(call.v);
        } else {
            EXPECT_EQ(call.function, GlFunction::End) << FormatGlCall(call);
            // Starting at 2 means that a primitive with fewer than three vertices yields no
            // triangle.
            for (std::size_t i = 2; i < vertices.size(); ++i) {
                // Separate triangles end at every third vertex, i = 2, 5, 8. A fan or strip gains
                // one with each further vertex. The alternating winding of a strip is not evened
                // out, so users of the result must accept both directions.
                if (mode == GL_TRIANGLES && i % 3 == 2)
                    triangles.push_back({vertices[i - 2], vertices[i - 1], vertices[i]});
                else if (mode == GL_TRIANGLE_FAN)
                    triangles.push_back({vertices[0], vertices[i - 1], vertices[i]});
                else if (mode == GL_TRIANGLE_STRIP)
                    triangles.push_back({vertices[i - 2], vertices[i - 1], vertices[i]});
            }
        }
    }
    return triangles;
}

// Half the cross product of two edges in x and y, positive when a, b, c run counter-clockwise:
// (0,0), (1,0), (0,1) gives 0.5.
double SignedArea(const Vec& a, const Vec& b, const Vec& c) {
    return ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / 2;
}

// The point lies inside when it is on the same side of all three edges. Either sign is accepted
// because the triangles come in both windings, and a point on an edge counts as covered.
bool Covers(const Triangle& t, double x, double y) {
    const Vec p{x, y, 0};
    const double a = SignedArea(t[0], t[1], p), b = SignedArea(t[1], t[2], p),
                 c = SignedArea(t[2], t[0], p);
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

// The points the tessellator added where the outline crosses itself.
std::size_t CrossingPoints(const CVorlanEditorDoc& doc) {
    Mesh mesh;
    EXPECT_EQ(BuildPrismMesh(doc.Curve(), doc.solidSettings.Prism(), mesh), BuildResult::Built);
    // The walls' strip holds every ring point twice and the first pair once more; each cap
    // holds the ring and the crossing points.
    const std::size_t ring = mesh.Primitives()[0].indexCount / 2 - 1;
    // Takes off the walls' two vertices per ring point, halves the rest for one cap and subtracts
    // its ring. For the star with one step the strip has 12 indices, so the ring is 12 / 2 - 1 =
    // 5; 30 vertices then give (30 - 10) / 2 - 5 = 5 crossings.
    return (mesh.VertexCount() - 2 * ring) / 2 - ring;
}

std::string WithoutGenLists(const std::string& text) {
    std::string kept;
    std::size_t at = 0;
    while (at < text.size()) {
        // Every line of the text, the last included, must end in a newline. Otherwise find returns
        // npos, adding 1 wraps to 0, and the loop would start over from the beginning.
        const std::size_t end = text.find('\n', at) + 1;
        if (text.compare(at, 10, "glGenLists") != 0)
            kept += text.substr(at, end - at);
        at = end;
    }
    return kept;
}

TEST(PrismBuilder, ClosedCurveOfThreeNodesGivesFifteenRingPoints) {
    PreviewFixture f({{100, 100}, {300, 150}, {200, 400}}, true);
    ASSERT_TRUE(f.BuildPrism());
    EXPECT_EQ(f.lists.prismCap, 1u);
    EXPECT_EQ(f.lists.prism, 2u);
    const PrismStream s = ParsePrismLists(f.sink.Calls());
    // Five points for each of the three nodes, plus the first pair again to close the strip. The
    // closing pair must match exactly, or the wall would show a seam.
    ASSERT_EQ(s.side.size(), 16u);
    EXPECT_EQ(s.side.back().normal, s.side.front().normal);
    EXPECT_EQ(s.side.back().bottom, s.side.front().bottom);
    EXPECT_EQ(s.side.back().top, s.side.front().top);
    for (const SidePair& pair : s.side) {
        // The default height 0.5 spans -0.25 ... 0.25.
        EXPECT_EQ(pair.bottom[2], -0.25);
        EXPECT_EQ(pair.top[2], 0.25);
        EXPECT_EQ(pair.bottom[0], pair.top[0]);
        EXPECT_EQ(pair.bottom[1], pair.top[1]);
        EXPECT_NEAR(std::hypot(pair.normal[0], pair.normal[1]), 1.0, 1e-12);
        EXPECT_EQ(pair.normal[2], 0.0);
    }
    // The cap lies at z = 0.25, so a shift by the full height of 0.5 puts the second one at -0.25.
    EXPECT_EQ(s.translation, (Vec{0, 0, -0.5}));
    for (const GlCall& call : s.cap) {
        if (call.function == GlFunction::Vertex3dv) {
            EXPECT_EQ(call.v[2], 0.25);
        }
    }
}

// Nodes (100,100), (300,150), (200,400): centre (200, 250), scale 300. The ring starts at N1
// and the side normals turn each edge a quarter counter-clockwise.
TEST(PrismBuilder, RingStartsAtTheSecondNodeWhateverTheFlipSwitch) {
    for (const int flip : {0, 1}) {
        PreviewFixture f({{100, 100}, {300, 150}, {200, 400}}, true);
        f.doc->solidSettings.flipNormals = flip;
        // One step leaves only the nodes themselves in the ring, so the expected points can be
        // worked out by hand.
        f.doc->solidSettings.steps = 1;
        ASSERT_TRUE(f.BuildPrism());
        const PrismStream s = ParsePrismLists(f.sink.Calls());
        ASSERT_EQ(s.side.size(), 4u);
        // N1 gives ((300 - 200) / 300, (250 - 150) / 300) = (1/3, 1/3). The y axis is turned over,
        // since it points down in the document and up in the preview. N2 follows at (0, -0.5) and
        // N0 comes last.
        const std::array<Vec, 3> expected{
            {{100.0 / 300, 100.0 / 300, -0.25}, {0, -0.5, -0.25}, {-1.0 / 3, 0.5, -0.25}}};
        for (std::size_t i = 0; i < 3; ++i)
            ExpectNear(s.side[i].bottom, expected[i], 1e-12);
        // The first edge is (-1/3, -5/6), and a quarter turn makes it (5/6, -1/3), about (0.928,
        // -0.371) at unit length.
        const double dx = expected[1][0] - expected[0][0], dy = expected[1][1] - expected[0][1];
        ExpectNear(s.side[0].normal, {-dy / std::hypot(dx, dy), dx / std::hypot(dx, dy), 0}, 1e-12);
    }
}

struct FacingCase {
    const char* name;
    std::vector<Point> nodes;
    int flip;
    GLenum walls;
};

class PrismFacing : public testing::TestWithParam<FacingCase> {};

TEST_P(PrismFacing, FlipNormalsChangesOnlyTheWinding) {
    const FacingCase& c = GetParam();
    PreviewFixture f(c.nodes, true);
    f.doc->solidSettings.flipNormals = c.flip;
    ASSERT_TRUE(f.BuildPrism());
    const PrismStream s = ParsePrismLists(f.sink.Calls());
    // The top cap is wound against the walls and the bottom cap like them, because both draw the
    // same vertices but are seen from opposite sides.
    const GLenum other = c.walls == GL_CCW ? GL_CW : GL_CCW;
    EXPECT_EQ(s.faces, (std::array<GLenum, 4>{c.walls, other, c.walls, GL_CCW}));

    PreviewFixture opposite(c.nodes, true);
    // The switch is an int, so subtracting it from true swaps 0 and 1.
    opposite.doc->solidSettings.flipNormals = true - c.flip;
    ASSERT_TRUE(opposite.BuildPrism());
    const std::vector<GlCall>& a = f.sink.Calls();
    const std::vector<GlCall>& b = opposite.sink.Calls();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The last glFrontFace is the call before glEndList. It restores GL_CCW for either
        // setting, so the index test sends it to the comparison for equality.
        if (a[i].function == GlFunction::FrontFace && i + 2 < a.size())
            EXPECT_NE(a[i].second, b[i].second) << "call " << i;
        else
            EXPECT_EQ(FormatGlCall(a[i]), FormatGlCall(b[i])) << "call " << i;
    }
}

// The sign comes from the turn at the second node, in document coordinates. For (0,0), (100,100),
// (200,0) the edges are (100,100) and (100,-100) with cross product -20000, hence GL_CW. The
// straight start gives 0 and counts with the positive turns, although the curve bends the negative
// way further on.
INSTANTIATE_TEST_SUITE_P(
    Rule, PrismFacing,
    testing::Values(
        FacingCase{"NegativeTurn", {{0, 0}, {100, 100}, {200, 0}}, 0, GL_CW},
        FacingCase{"NegativeTurnFlipped", {{0, 0}, {100, 100}, {200, 0}}, 1, GL_CCW},
        FacingCase{"PositiveTurn", {{200, 0}, {100, 100}, {0, 0}, {100, 300}}, 0, GL_CCW},
        FacingCase{"PositiveTurnFlipped", {{200, 0}, {100, 100}, {0, 0}, {100, 300}}, 1, GL_CW},
        FacingCase{"StraightStartCountsAsNotNegative",
                   {{0, 0}, {100, 100}, {200, 200}, {300, 0}},
                   0,
                   GL_CCW}),
    [](const testing::TestParamInfo<FacingCase>& info) { return info.param.name; });

TEST(PrismBuilder, CapCoversTheOutline) {
    PreviewFixture f({{500, 100}, {800, 300}, {700, 700}, {300, 800}, {150, 400}}, true);
    ASSERT_TRUE(f.BuildPrism());
    const PrismStream s = ParsePrismLists(f.sink.Calls());
    double ringArea = 0;
    // Sums the triangles between the origin and each edge. The strip repeats its first pair, so
    // the loop reaches the closing edge without wrapping the index.
    for (std::size_t i = 0; i + 1 < s.side.size(); ++i)
        ringArea += SignedArea({0, 0, 0}, s.side[i].top, s.side[i + 1].top);
    double capArea = 0;
    for (const Triangle& t : CapTriangles(s.cap))
        capArea += std::abs(SignedArea(t[0], t[1], t[2]));
    // Keeps the comparison below from passing on two areas of zero.
    EXPECT_GT(capArea, 0.3);
    EXPECT_NEAR(capArea, std::abs(ringArea), 1e-9);
    EXPECT_EQ(CrossingPoints(*f.doc), 0u) << "a simple outline needs no new vertex";
}

// A five-pointed star drawn in one stroke crosses itself five times; its middle is covered
// twice and stays open under the odd winding rule.
const std::vector<Point> kPentagram{{500, 100}, {735, 824}, {120, 376}, {880, 376}, {265, 824}};

TEST(PrismBuilder, SelfCrossingCurveGetsCombinedVerticesAndAnOpenMiddle) {
    PreviewFixture f(kPentagram, true);
    // With one step the curve is five straight strokes, which cross exactly five times.
    f.doc->solidSettings.steps = 1;
    ASSERT_TRUE(f.BuildPrism());
    EXPECT_EQ(CrossingPoints(*f.doc), 5u);
    const PrismStream s = ParsePrismLists(f.sink.Calls());
    std::vector<Vec> ring;
    for (const SidePair& pair : s.side)
        ring.push_back(pair.top);
    int newVertices = 0;
    // Exact comparison is enough, since a cap vertex taken from the ring carries the same
    // coordinates as the wall's top edge. What is left over was added at a crossing.
    for (const GlCall& call : s.cap)
        if (call.function == GlFunction::Vertex3dv &&
            std::find(ring.begin(), ring.end(), call.v) == ring.end())
            ++newVertices;
    EXPECT_GT(newVertices, 0);
    const std::vector<Triangle> triangles = CapTriangles(s.cap);
    ASSERT_FALSE(triangles.empty());
    // The origin is the centre of the nodes' bounding box, (500, 462) in the document, which lies
    // within the star's inner pentagon.
    for (const Triangle& t : triangles)
        EXPECT_FALSE(Covers(t, 0.0, 0.0)) << "the middle is covered twice and stays open";
    // The top point of the star is a tip: covered once.
    const Vec tip = ring[4]; // N0, the last ring point
    // Tests a point slightly below the tip, because on the tip itself the edges would decide the
    // answer.
    const auto coversNearTip = [&](const Triangle& t) { return Covers(t, tip[0], tip[1] - 0.02); };
    EXPECT_TRUE(std::any_of(triangles.begin(), triangles.end(), coversNearTip));
}

TEST(PrismBuilder, RebuildingACrossingOutlineRepeatsItsListsExactly) {
    PreviewFixture f(kPentagram, true);
    ASSERT_TRUE(f.BuildPrism());
    const std::string first = f.sink.Text();
    // Only the second build's calls may be left for the comparison.
    f.sink.Clear();
    ASSERT_TRUE(f.BuildPrism());
    EXPECT_EQ(f.lists.prism, 2u) << "the handles are reused";
    // The second build allocates no handles; the lists themselves are the same.
    EXPECT_EQ(f.sink.Text(), WithoutGenLists(first));
}

TEST(PrismBuilder, OpenCurveIsNotBuilt) {
    PreviewFixture f({{100, 100}, {300, 150}, {200, 400}, {50, 300}}, false);
    EXPECT_FALSE(f.BuildPrism());
    EXPECT_TRUE(f.sink.Calls().empty());
    EXPECT_EQ(f.lists.prism, 0u);
    EXPECT_EQ(f.lists.prismCap, 0u);
}

TEST(PrismBuilder, MemoryFailureKeepsBothListsAndTellsTheUser) {
    PreviewFixture f({{100, 100}, {300, 150}, {200, 400}}, true);
    ASSERT_TRUE(f.BuildPrism());
    f.sink.Clear();
    // The first answer says the message could not be shown, so the builder has to ask again and
    // reaches the Ok.
    f.prompt.answers = {PromptAnswer::NotShown, PromptAnswer::Ok};
    // 15 ring points of three doubles: one byte short.
    EXPECT_FALSE(f.BuildPrism({15 * 3 * sizeof(double) - 1}));
    EXPECT_TRUE(f.sink.Calls().empty());
    EXPECT_EQ(f.lists.prismCap, 1u);
    EXPECT_EQ(f.lists.prism, 2u);
    ASSERT_EQ(f.prompt.shown.size(), 2u) << "shown again after it could not be shown";
    for (const ScriptedPrompt::Shown& shown : f.prompt.shown) {
        EXPECT_EQ(shown.text, "   Insufficient Memory for Preview!");
        EXPECT_EQ(shown.icon, PromptIcon::Exclamation);
        EXPECT_EQ(shown.buttons, PromptButtons::Ok);
    }
    // Exactly the needed size is enough: 15 * 3 * 8 = 360 bytes with eight-byte doubles, where 359
    // failed above.
    EXPECT_TRUE(f.BuildPrism({15 * 3 * sizeof(double)}));
}

TEST(PrismBuilder, CoincidingNodesGiveAFiniteFlatPrism) {
    // The curve has no extent and its edges have no length, so both scaling the points and
    // normalising the edges could divide by zero. The points must land on the centre, and the
    // normals stay zero vectors.
    PreviewFixture f({{70, 70}, {70, 70}, {70, 70}}, true);
    ASSERT_TRUE(f.BuildPrism());
    EXPECT_TRUE(AllFinite(f.sink.Calls()));
    for (const SidePair& pair : ParsePrismLists(f.sink.Calls()).side) {
        EXPECT_EQ(pair.bottom[0], 0.0);
        EXPECT_EQ(pair.normal, (Vec{0, 0, 0}));
    }
}

TEST(PrismBuilder, ZeroLengthEdgeTakesTheNormalOfTheEdgeBefore) {
    // One step: the ring is the nodes from N1, and N2 repeats N1.
    PreviewFixture f({{100, 100}, {300, 150}, {300, 150}, {200, 400}}, true);
    f.doc->solidSettings.steps = 1;
    ASSERT_TRUE(f.BuildPrism());
    EXPECT_TRUE(AllFinite(f.sink.Calls()));
    const PrismStream s = ParsePrismLists(f.sink.Calls());
    // The ring is N1, N2, N3, N0 and then N1 again. Pair 3 therefore holds the edge from N0 to N1,
    // the last one with a length before the empty edge.
    ASSERT_EQ(s.side.size(), 5u);
    EXPECT_EQ(s.side[0].bottom, s.side[1].bottom);
    // Edge 0 (N1 to N2) has no length: it takes the normal of the edge ending at N1.
    EXPECT_EQ(s.side[0].normal, s.side[3].normal);
    // The closing pair must repeat the borrowed normal too, not only the position.
    EXPECT_EQ(s.side[4].normal, s.side[0].normal);
}

} // namespace
