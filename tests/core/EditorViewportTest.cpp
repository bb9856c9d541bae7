// The editor's mapping between window pixels and curve points, and its hit tolerances, at
// scale 1 (where it must be today's integer arithmetic) and zoomed in and out.
#include "core/editor/EditorViewport.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

namespace {

using Scale = EditorViewport::Scale;

EditorViewport Viewport(Scale scale, ScreenPoint scroll) {
    EditorViewport viewport;
    viewport.SetScale(scale);
    viewport.SetScroll(scroll);
    return viewport;
}

TEST(EditorViewport, AtScaleOneACurvePointIsThePixelPlusTheScroll) {
    for (const ScreenPoint scroll : {ScreenPoint{0, 0}, ScreenPoint{100, 250}, ScreenPoint{7, 0}})
        for (const ScreenPoint pixel :
             {ScreenPoint{0, 0}, ScreenPoint{3, 999}, ScreenPoint{-5, 12}, ScreenPoint{640, 480}}) {
            const EditorViewport viewport = Viewport({}, scroll);
            const Point curve = viewport.ToCurve(pixel);
            EXPECT_EQ(curve, (Point{pixel.x + scroll.x, pixel.y + scroll.y}))
                << pixel.x << "," << pixel.y << " scrolled " << scroll.x << "," << scroll.y;
            EXPECT_EQ(viewport.ToScreen(curve), pixel);
        }
}

// Magnified, every curve point comes back from its pixel; reduced, every pixel comes back
// from its curve point, and a curve point comes back when it is a multiple of the reduction.
TEST(EditorViewport, ConversionsLeadBackAtEveryScale) {
    struct Case {
        Scale scale;
        ScreenPoint scroll;
        Point curve;
        ScreenPoint screen; // ToScreen(curve)
    } const cases[] = {
        {{1, 1}, {0, 0}, {-7, 1003}, {-7, 1003}},    {{2, 1}, {0, 0}, {5, 9}, {10, 18}},
        {{2, 1}, {300, 41}, {-3, 500}, {-306, 959}}, {{16, 1}, {1000, 0}, {999, 0}, {14984, 0}},
        {{1, 2}, {10, 20}, {-8, 40}, {-14, 0}},      {{1, 8}, {0, 0}, {-16, 1000}, {-2, 125}},
        {{1, 8}, {-3, 3}, {8, 24}, {4, 0}},
    };
    for (const Case& c : cases) {
        const EditorViewport viewport = Viewport(c.scale, c.scroll);
        EXPECT_EQ(viewport.ToScreen(c.curve), c.screen) << c.scale.pixels << "/" << c.scale.units;
        EXPECT_EQ(viewport.ToCurve(c.screen), c.curve) << c.scale.pixels << "/" << c.scale.units;
    }
}

TEST(EditorViewport, PixelsRoundTowardTheTopLeftPoint) {
    // Magnified: the three pixels after a point's first still show it, also left of 0.
    const EditorViewport in = Viewport({4, 1}, {0, 0});
    EXPECT_EQ(in.ToCurve({7, -1}), (Point{1, -1}));
    EXPECT_EQ(in.ToCurve({-4, -5}), (Point{-1, -2}));
    // Reduced: the point a pixel covers and those after it show there.
    const EditorViewport out = Viewport({1, 8}, {0, 0});
    EXPECT_EQ(out.ToScreen({15, -1}), (ScreenPoint{1, -1}));
    EXPECT_EQ(out.ToScreen({-8, -9}), (ScreenPoint{-1, -2}));
}

// 3 and 5 pixels, rounded up to whole units: no pixel within the tolerance misses.
TEST(EditorViewport, HitTolerancesAreScreenPixelsInCurveUnits) {
    struct Case {
        Scale scale;
        int node, segment;
    } const cases[] = {
        {{1, 1}, 3, 5}, {{2, 1}, 2, 3}, {{16, 1}, 1, 1}, {{1, 2}, 6, 10}, {{1, 8}, 24, 40},
    };
    for (const Case& c : cases) {
        EditorViewport viewport;
        viewport.SetScroll({123, 456});
        viewport.SetScale(c.scale);
        EXPECT_EQ(viewport.Tolerance().node, c.node) << c.scale.pixels << "/" << c.scale.units;
        EXPECT_EQ(viewport.Tolerance().segment, c.segment)
            << c.scale.pixels << "/" << c.scale.units;
    }
    EXPECT_EQ(EditorViewport::Identity().Tolerance().node, 3);
    EXPECT_EQ(EditorViewport::Identity().Tolerance().segment, 5);
}

// The tools read the tolerances of the view's viewport as it stands at each press.
TEST(EditorViewport, ToolsHitWithTheViewportsTolerances) {
    ToolsFixture f;
    f.Lay({{100, 100}, {200, 100}});
    EditorViewport viewport;
    EditorTools tools(*f.doc, f.feedback, f.prompt, viewport);
    tools.SetTool(Tool::Translate);
    tools.Press({106, 100});
    EXPECT_FALSE(tools.Captured()) << "6 units is beyond 3 pixels at scale 1";
    viewport.SetScale({1, 2});
    tools.Press({106, 100});
    EXPECT_EQ(tools.State(), ToolState::SingleNodeDrag) << "and within them at scale 1/2";
    tools.Release({100, 100});
    tools.SetTool(Tool::Insert);
    tools.Press({150, 109});
    EXPECT_EQ(f.doc->NodeCount(), 3) << "9 units from the line is within 5 pixels at scale 1/2";
}

} // namespace
