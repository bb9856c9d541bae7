// Which solids a document change rebuilds, in which order, and when back faces are culled.
#include "core/preview/PreviewLists.h"

#include "PreviewFixture.h"
#include "core/model/Point.h"

#include <gtest/gtest.h>

namespace {

// Runs the fixture's rebuild on small curves and reads the result from three places: the returned
// culling flag, the recorded stream of GL calls, and the list handles kept in the fixture. The
// table covers a fresh document for each row, and a separate test rebuilds one document before and
// after its curve is opened. The last test pins the text that other tests compare calls with.
struct RebuildCase {
    const char* name;
    std::vector<Point> nodes;
    bool closed;
    bool culling;
    int lists; // lists compiled: the prism's two first, then the lathe's
};

class Rebuild : public testing::TestWithParam<RebuildCase> {};

TEST_P(Rebuild, BuildsWhatTheCurveAllowsAndDecidesCulling) {
    const RebuildCase& c = GetParam();
    PreviewFixture f(c.nodes, c.closed);
    EXPECT_EQ(f.Rebuild(), c.culling);
    EXPECT_EQ(CountCalls(f.sink.Calls(), GlFunction::NewList), c.lists);
    // Handles count up from 1 in the order of compiling, so a closed curve gets cap 1, prism 2 and
    // lathe 3. An open one skips the prism, and its lathe takes 1. A handle of 0 means the list
    // was not built.
    EXPECT_EQ(f.lists.prismCap, c.closed ? 1u : 0u);
    EXPECT_EQ(f.lists.prism, c.closed ? 2u : 0u);
    EXPECT_EQ(f.lists.lathe, c.lists == 0 ? 0u : (c.closed ? 3u : 1u));
}

// In the open rows the ends are the second and the last but one node. {0, 100} and {0, 400} give
// culling, but moving the latter to x = 1 is enough to lose it. The first and last nodes have no
// say, and an open curve of three nodes compiles nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rebuild,
    testing::Values(
        RebuildCase{"ClosedCurve", {{100, 100}, {300, 150}, {200, 400}}, true, true, 3},
        RebuildCase{"OpenProfileWithBothEndsOnTheAxis",
                    {{50, 0}, {0, 100}, {120, 250}, {0, 400}, {50, 500}},
                    false,
                    true,
                    1},
        RebuildCase{"OpenProfileWithOneEndOffTheAxis",
                    {{50, 0}, {0, 100}, {120, 250}, {1, 400}, {50, 500}},
                    false,
                    false,
                    1},
        RebuildCase{
            "OpenProfileOffTheAxis", {{50, 0}, {60, 100}, {120, 250}, {50, 400}}, false, false, 1},
        RebuildCase{"OnlyTheControlNodesOnTheAxis",
                    {{0, 0}, {60, 100}, {120, 250}, {0, 400}},
                    false,
                    false,
                    1},
        RebuildCase{"OpenCurveOfThreeNodes", {{0, 0}, {0, 100}, {0, 250}}, false, false, 0}),
    [](const testing::TestParamInfo<RebuildCase>& info) { return info.param.name; });

TEST(Rebuild, OpenedCurveKeepsItsPrism) {
    PreviewFixture f({{100, 100}, {300, 150}, {200, 400}, {80, 300}}, true);
    f.Rebuild();
    f.doc->ToggleOpenClose();
    // Drops the three lists recorded by the first rebuild, which would otherwise be counted with
    // the second.
    f.sink.Clear();
    EXPECT_FALSE(f.Rebuild());
    EXPECT_EQ(CountCalls(f.sink.Calls(), GlFunction::NewList), 1) << "only the lathe";
    EXPECT_EQ(f.lists.prism, 2u);
}

TEST(GlCallText, NamesTheFunctionFirstAndPrintsNinePlaces) {
    // Places are significant digits: 123456789012 is cut to 1.23456789e+11, and 0.1f shows its
    // single-precision error as 0.100000001. Negative zero keeps its sign.
    const std::vector<std::pair<GlCall, std::string>> cases{
        {{GlFunction::Begin, 0, GL_QUAD_STRIP}, "glBegin GL_QUAD_STRIP"},
        {{GlFunction::Begin, 0, GL_TRIANGLE_FAN}, "glBegin GL_TRIANGLE_FAN"},
        {{GlFunction::NewList, 3, GL_COMPILE}, "glNewList 3 GL_COMPILE"},
        {{GlFunction::FrontFace, 0, GL_CW}, "glFrontFace GL_CW"},
        {{GlFunction::GenLists, 1}, "glGenLists 1"},
        {{GlFunction::CallList, 2}, "glCallList 2"},
        {{GlFunction::End}, "glEnd"},
        {{GlFunction::Normal3f, 0, 0, {0.1f, -0.0f, 1.0f}}, "glNormal3f 0.100000001 -0 1"},
        {{GlFunction::Vertex3d, 0, 0, {1e-7, 123456789012.0, -2.5}},
         "glVertex3d 1e-07 1.23456789e+11 -2.5"},
        {{GlFunction::Translated, 0, 0, {0, 0, -0.5}}, "glTranslated 0 0 -0.5"},
    };
    for (const auto& [call, text] : cases)
        EXPECT_EQ(FormatGlCall(call), text);
}

} // namespace
