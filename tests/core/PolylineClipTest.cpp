// Lines through far-off nodes cut to a box around the window: what lies in the box is drawn
// as it was, what crosses its edge stops there, and nothing outside remains.
#include "core/editor/PolylineClip.h"

#include <gtest/gtest.h>

namespace {

using Runs = std::vector<std::vector<ScreenSample>>;

TEST(ClipPolyline, KeepsWhatIsInTheBoxAndCutsAtItsEdges) {
    const ScreenBox box{0, 0, 100, 100};
    const struct {
        const char* name;
        std::vector<ScreenSample> points;
        Runs runs;
    } cases[] = {
        {"within, corners on the edge",
         {{0, 0}, {50, 20}, {100, 100}},
         {{{0, 0}, {50, 20}, {100, 100}}}},
        {"leaves and comes back",
         {{10, 10}, {10, 1e9}, {90, 1e9}, {90, 10}},
         {{{10, 10}, {10, 100}}, {{90, 100}, {90, 10}}}},
        {"crosses from end to end", {{-1e9, 50}, {1e9, 50}}, {{{0, 50}, {100, 50}}}},
        {"passes by outside", {{-10, -10}, {200, -10}, {200, 200}}, {}},
        {"a corner cut off outside", {{-10, 5}, {5, -10}}, {}},
        {"one point", {{50, 50}}, {}},
        {"a point again", {{50, 50}, {50, 50}, {60, 50}}, {{{50, 50}, {50, 50}, {60, 50}}}},
        {"ends outside", {{50, 50}, {50, -2147483648.0 * 16}}, {{{50, 50}, {50, 0}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClipPolyline(c.points, box), c.runs) << c.name;
}

// Each run is a stretch of the line itself: the crossings lie on the segments they cut.
TEST(ClipPolyline, CutsOnTheLine) {
    const ScreenBox box{-32768, -32768, 33768, 33768};
    const std::vector<ScreenSample> points{{500, 500}, {2147483647.0 * 8, 3e8}, {-100, 200}};
    const Runs runs = ClipPolyline(points, box);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 2u);
    EXPECT_EQ(runs[0][0], points[0]);
    EXPECT_DOUBLE_EQ(runs[0][1].x, box.right);
    const double slope = (points[1].y - points[0].y) / (points[1].x - points[0].x);
    EXPECT_NEAR(runs[0][1].y, points[0].y + slope * (box.right - points[0].x), 1e-6);
    EXPECT_EQ(runs[1].size(), 2u);
    EXPECT_DOUBLE_EQ(runs[1][0].x, box.right) << "comes back in where it left";
    EXPECT_EQ(runs[1][1], points[2]);
}

// The editor draws a line the box holds without cutting it: the cut would give it back whole.
TEST(ClipPolyline, ALineTheBoxHoldsIsOneRunOfItsOwnPoints) {
    const ScreenBox box{-32, -32, 832, 632};
    std::vector<ScreenSample> points;
    for (int i = 0; i < 50; ++i)
        points.push_back({-32.0 + (i * 37) % 865, 632.0 - (i * 53) % 665});
    for (const ScreenSample& p : points)
        ASSERT_TRUE(box.Holds(p)) << p.x << "," << p.y;
    EXPECT_EQ(ClipPolyline(points, box), Runs{points});
    EXPECT_FALSE(box.Holds({832.5, 0}));
    EXPECT_FALSE(box.Holds({0, -32.5}));
}

} // namespace
