// The editor's mapping between window pixels and curve points, and its hit tolerances, at
// scale 1 (where it must be today's integer arithmetic) and zoomed in and out; the zoom
// steps, the scroll that keeps a point under the mouse, the fit, the scroll ranges with their
// margin and the grid drawn at each scale.
#include "core/editor/EditorViewport.h"

#include "ToolsFixture.h"
#include "core/editor/PictureBounds.h"

#include <gtest/gtest.h>

namespace {

using Scale = EditorViewport::Scale;

bool Smaller(Scale a, Scale b) {
    return a.pixels * b.units < b.pixels * a.units;
}

std::string Name(Scale scale) {
    return std::to_string(scale.pixels) + "/" + std::to_string(scale.units);
}

bool Same(Scale a, Scale b) {
    return a.pixels == b.pixels && a.units == b.units;
}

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

TEST(EditorViewport, ZoomStepsDoubleAndHalveAndStopAtTheEnds) {
    const struct {
        Scale from, in, out;
    } cases[] = {
        {{1, 1}, {2, 1}, {1, 2}}, {{2, 1}, {4, 1}, {1, 1}}, {{16, 1}, {16, 1}, {8, 1}},
        {{1, 8}, {1, 4}, {1, 8}}, {{3, 1}, {4, 1}, {2, 1}}, {{1, 3}, {1, 2}, {1, 4}},
        {{1, 2}, {1, 1}, {1, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Same(EditorViewport::ZoomedIn(c.from), c.in)) << Name(c.from);
        EXPECT_TRUE(Same(EditorViewport::ZoomedOut(c.from), c.out)) << Name(c.from);
    }
}

// The curve units a pixel shows, as [low, high): one unit at least when magnified.
std::pair<std::int64_t, std::int64_t> Covered(const EditorViewport& viewport, ScreenPoint pixel) {
    const int low = viewport.ToCurve(pixel).x;
    const int high = viewport.ToCurve({pixel.x + 1, pixel.y}).x;
    return {low, std::max(high, low + 1)};
}

// One scale a whole multiple of the other.
bool Whole(Scale a, Scale b) {
    const int larger = std::max(a.pixels * b.units, b.pixels * a.units);
    const int smaller = std::min(a.pixels * b.units, b.pixels * a.units);
    return larger % smaller == 0;
}

// Zoomed in, the pixel under the mouse shows part of what it showed; zoomed out, all of it;
// between scales that are no whole multiples (1/3 and 1/4) the two share a point.
TEST(EditorViewport, ScrollKeepingLeavesThePointUnderThePixel) {
    const Scale scales[] = {{1, 8}, {1, 4}, {1, 3}, {1, 2}, {1, 1},
                            {2, 1}, {3, 1}, {4, 1}, {16, 1}};
    for (const Scale from : scales)
        for (const ScreenPoint scroll :
             {ScreenPoint{0, 0}, ScreenPoint{-16, 37}, ScreenPoint{1234, 5}})
            for (const int x : {0, 1, 7, 250, 333, 641}) {
                const EditorViewport before = Viewport(from, scroll);
                const ScreenPoint pixel{x, x};
                for (const Scale to : {EditorViewport::ZoomedIn(from),
                                       EditorViewport::ZoomedOut(from), Scale{1, 1}}) {
                    const EditorViewport after = Viewport(to, before.ScrollKeeping(pixel, to));
                    const auto was = Covered(before, pixel);
                    const auto is = Covered(after, pixel);
                    const auto& inner = Smaller(to, from) ? was : is;
                    const auto& outer = Smaller(to, from) ? is : was;
                    const bool held =
                        Whole(from, to) ? outer.first <= inner.first && inner.second <= outer.second
                                        : outer.first < inner.second && inner.first < outer.second;
                    EXPECT_TRUE(held)
                        << Name(from) << " to " << Name(to) << " at " << x << " scrolled "
                        << scroll.x << ": [" << was.first << "," << was.second << ") became ["
                        << is.first << "," << is.second << ")";
                }
            }
}

TEST(EditorViewport, FittingScaleIsTheLargestThatHoldsTheBoundsAndTheBorder) {
    const struct {
        Rect bounds;
        int width, height, border;
        Scale scale;
    } cases[] = {
        {{0, 0, 999, 999}, 600, 600, 0, {1, 2}},     {{0, 0, 999, 999}, 1100, 1100, 50, {1, 1}},
        {{0, 0, 999, 999}, 1000, 1000, 1, {1, 2}},   {{100, 100, 149, 149}, 790, 790, 6, {15, 1}},
        {{100, 100, 149, 149}, 800, 200, 6, {3, 1}}, {{5, 5, 5, 5}, 300, 300, 8, {16, 1}},
        {{0, 0, 99999, 10}, 400, 400, 0, {1, 8}},    {{0, 0, 333, 0}, 112, 500, 0, {1, 3}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(
            Same(EditorViewport::FittingScale(c.bounds, c.width, c.height, c.border), c.scale))
            << c.bounds.right << " in " << c.width << "x" << c.height;
}

TEST(EditorViewport, ScrollCentringPutsTheBoundsMiddleInTheWindowsMiddle) {
    for (const Scale scale : {Scale{1, 1}, Scale{2, 1}, Scale{16, 1}, Scale{1, 4}}) {
        const EditorViewport viewport = Viewport(scale, {999, -999});
        const Rect bounds{100, 200, 199, 299};
        const EditorViewport centred = Viewport(scale, viewport.ScrollCentring(bounds, 400, 300));
        // Reduced, the middle pixel covers the middle point among others.
        const Point at = centred.ToCurve({200, 150});
        EXPECT_TRUE(at.x <= 150 && 150 < at.x + scale.units) << Name(scale) << " " << at.x;
        EXPECT_TRUE(at.y <= 250 && 250 < at.y + scale.units) << Name(scale) << " " << at.y;
    }
}

// The margin lies before 0 at every scale; the far end stops where the area's edge shows.
TEST(EditorViewport, ScrollRangesRunFromTheMarginToTheAreasFarEdge) {
    const struct {
        Scale scale;
        int size, maximum;
    } cases[] = {
        {{1, 1}, 600, 400}, {{1, 1}, 1200, 0}, {{4, 1}, 600, 3400},
        {{1, 3}, 200, 134}, {{1, 8}, 100, 25}, {{16, 1}, 16000, 0},
    };
    for (const auto& c : cases) {
        const EditorViewport viewport = Viewport(c.scale, {});
        for (const auto range :
             {viewport.HorizontalRange(c.size), viewport.VerticalRange(c.size)}) {
            EXPECT_EQ(range.minimum, -EditorViewport::kMarginPixels) << Name(c.scale);
            EXPECT_EQ(range.maximum, c.maximum) << Name(c.scale) << " in " << c.size;
        }
    }
}

// At scale 1 and above every grid line is drawn, the finest (3) included; reduced, they
// stand eight pixels apart at least.
TEST(EditorViewport, DrawnGridKeepsReducedLinesEightPixelsApart) {
    const struct {
        Scale scale;
        int grid, drawn;
    } cases[] = {
        {{1, 1}, 3, 3},   {{1, 1}, 10, 10}, {{16, 1}, 3, 3}, {{1, 2}, 3, 18},
        {{1, 2}, 16, 16}, {{1, 8}, 10, 70}, {{1, 8}, 3, 66}, {{1, 3}, 5, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Viewport(c.scale, {}).DrawnGridSize(c.grid), c.drawn)
            << Name(c.scale) << " grid " << c.grid;
}

// Fit Curve's bounds: every node and every drawn sample, which may swing past the nodes.
TEST(PictureBounds, HoldTheNodesAndTheSwingOfTheCurve) {
    EXPECT_FALSE(PictureBounds(CurveOf({}), 10));
    const auto one = PictureBounds(CurveOf({{70, 30}}), 10);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->left, 70);
    EXPECT_EQ(one->bottom, 30);
    const auto closed = PictureBounds(CurveOf({{100, 100}, {300, 100}, {200, 300}}, true), 10);
    ASSERT_TRUE(closed);
    EXPECT_LT(closed->top, 100) << "the closed curve bulges above its straight edge";
    EXPECT_LT(closed->left, 100);
    EXPECT_GE(closed->bottom, 300);
}

} // namespace
