// Catmull-Rom sampling: windows, directions, both modes, and agreement with the cubic.
#include "DocFixture.h"
#include "core/curve/SampleCurve.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Coordinates are kept as double, which holds float samples exactly, so both instantiations of
// Sample can be compared through one type.
struct SampledPoint {
    double x;
    double y;
};

// Real chooses the arithmetic of the sampler, float unless the caller asks for double. The points
// are stored in the order the callback receives them, so the result also shows the direction of
// travel.
template <class Real = float>
std::vector<SampledPoint> Sample(const CVorlanEditorDoc& doc, int steps, Direction direction,
                                 SampleMode mode) {
    std::vector<SampledPoint> points;
    SampleCurve<Real>(doc.Curve(), steps, direction, mode, [&](Real x, Real y) {
        points.push_back({x, y});
    });
    return points;
}

void ExpectNear(const std::vector<SampledPoint>& actual, const std::vector<SampledPoint>& expected,
                double tolerance = 1e-3) {
    // The size check keeps the loop from reading past the shorter list. A failed ASSERT leaves
    // this helper but not the test that called it.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << i;
    }
}

class CurveEvaluation : public ::testing::Test, protected DocFixture {};

TEST_F(CurveEvaluation, WithOneStepTheSamplesAreTheNodes) {
    // With one step a piece contributes just its end points. An open curve runs from the second
    // node to the last but one; the outer two nodes shape the curve without lying on it, so five
    // nodes give two pieces and three samples.
    Lay({{0, 0}, {10, 3}, {20, 8}, {30, 1}, {40, 9}});
    ExpectNear(Sample(*doc, 1, Direction::Forward, SampleMode::EndInclusive),
               {{10, 3}, {20, 8}, {30, 1}});
    // Closing turns five nodes into five pieces. The curve still starts at the second node, and
    // EndInclusive repeats that node at the end, while StartInclusive leaves the repeat out.
    doc->ToggleOpenClose();
    ExpectNear(Sample(*doc, 1, Direction::Forward, SampleMode::EndInclusive),
               {{10, 3}, {20, 8}, {30, 1}, {40, 9}, {0, 0}, {10, 3}});
    ExpectNear(Sample(*doc, 1, Direction::Forward, SampleMode::StartInclusive),
               {{10, 3}, {20, 8}, {30, 1}, {40, 9}, {0, 0}});
}

TEST_F(CurveEvaluation, PointCounts) {
    // An open curve of n nodes has n - 3 pieces and a closed one has n; too few nodes give no
    // piece and no point. EndInclusive yields pieces * steps + 1 points and StartInclusive one
    // less: ten open nodes at ten steps give 7 * 10 + 1 = 71 and 70.
    struct Case {
        int nodes;
        bool closed;
        int steps;
        int endInclusive;
        int startInclusive;
    };
    for (const Case c :
         {Case{4, false, 5, 6, 5}, Case{10, false, 10, 71, 70}, Case{3, true, 5, 16, 15},
          Case{6, true, 7, 43, 42}, Case{3, false, 9, 0, 0}, Case{1, false, 1, 0, 0},
          Case{0, false, 4, 0, 0}}) {
        // A new document per case keeps nodes and the closed flag of the previous case out of the
        // count.
        doc = NewDoc();
        for (int i = 0; i < c.nodes; ++i)
            doc->AddNode({i * 37 % 100, i * 53 % 100});
        if (c.closed)
            doc->ToggleOpenClose();
        for (const auto& [mode, count] :
             {std::pair{SampleMode::EndInclusive, c.endInclusive},
              std::pair{SampleMode::StartInclusive, c.startInclusive}}) {
            // SamplePointCount has to agree with the number of callbacks in both directions, so
            // that a caller can size a buffer from it before sampling.
            EXPECT_EQ(SamplePointCount(doc->Curve(), c.steps, mode), count) << c.nodes;
            for (Direction direction : {Direction::Forward, Direction::Reverse})
                EXPECT_EQ(Sample(*doc, c.steps, direction, mode).size(), static_cast<size_t>(count))
                    << c.nodes;
        }
    }
}

TEST_F(CurveEvaluation, AClosedTriangleWrapsItsWindows) {
    Lay({{0, 0}, {100, 0}, {50, 80}}, true);
    CurveWindows windows(doc->Curve(), Direction::Forward);
    CurveWindow w{};
    // The x values of the three nodes differ, so x alone identifies a node in a window. In the
    // first window p3 is the first node again: 0, 100, 50, 0.
    std::vector<std::vector<int>> seen;
    while (windows.Next(w))
        seen.push_back({w.p0->x, w.p1->x, w.p2->x, w.p3->x});
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{
                        {0, 100, 50, 0}, {100, 50, 0, 100}, {50, 0, 100, 50}}));
    // Three pieces of five steps and the closing point make 16 samples, the last of which falls on
    // the first.
    const auto points = Sample(*doc, 5, Direction::Forward, SampleMode::EndInclusive);
    ASSERT_EQ(points.size(), 16u);
    EXPECT_NEAR(points.back().x, points.front().x, 1e-3);
    EXPECT_NEAR(points.back().y, points.front().y, 1e-3);
}

TEST_F(CurveEvaluation, EqualSpacingOnALineStaysEquallySpaced) {
    // For evenly spaced nodes on a line the cubic reduces to a linear function of t. The two
    // pieces run from (40, 60) to (100, 140), so sample 8 is the node (70, 100) and sample 12 lies
    // halfway to the next one, at x = 85.
    Lay({{10, 20}, {40, 60}, {70, 100}, {100, 140}, {130, 180}});
    const auto points = Sample<double>(*doc, 8, Direction::Forward, SampleMode::EndInclusive);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 40 + 30.0 * static_cast<double>(i) / 8, 1e-9);
        EXPECT_NEAR(points[i].y, 60 + 40.0 * static_cast<double>(i) / 8, 1e-9);
    }
}

TEST_F(CurveEvaluation, SamplesFollowTheCatmullRomCubic) {
    Lay({{100, 700}, {250, 300}, {600, 250}, {900, 800}});
    // The reference evaluates the polynomial directly for each t. It gives p1 at t = 0 and p2 at t
    // = 1, so the piece joins the two middle nodes.
    const auto cubic = [](double p0, double p1, double p2, double p3, double t) {
        return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                      (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
    };
    const int steps = 40;
    const auto single = Sample<float>(*doc, steps, Direction::Forward, SampleMode::EndInclusive);
    const auto precise = Sample<double>(*doc, steps, Direction::Forward, SampleMode::EndInclusive);
    // Four nodes make a single piece, so sample i belongs to t = i / steps and the end point is
    // included.
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const SampledPoint exact{cubic(100, 250, 600, 900, t), cubic(700, 300, 250, 800, t)};
        const auto k = static_cast<size_t>(i);
        EXPECT_NEAR(precise[k].x, exact.x, 1e-9);
        EXPECT_NEAR(precise[k].y, exact.y, 1e-9);
        // The float tolerance is far wider because neighbouring floats near 900 are already about
        // 0.00006 apart, and rounding can add up over the steps.
        EXPECT_NEAR(single[k].x, exact.x, 0.05);
        EXPECT_NEAR(single[k].y, exact.y, 0.05);
    }
}

TEST_F(CurveEvaluation, ReverseTravel) {
    Lay({{5, 9}, {80, 20}, {300, 310}, {20, 400}, {600, 40}, {70, 70}});
    // On an open curve Reverse must visit the same points as Forward in the opposite order, so the
    // forward list is turned round before comparing.
    auto forward = Sample<double>(*doc, 6, Direction::Forward, SampleMode::EndInclusive);
    const auto reverse = Sample<double>(*doc, 6, Direction::Reverse, SampleMode::EndInclusive);
    std::reverse(forward.begin(), forward.end());
    ExpectNear(reverse, forward, 1e-6);

    doc->ToggleOpenClose();
    const auto closed = Sample<double>(*doc, 1, Direction::Reverse, SampleMode::EndInclusive);
    // On a closed curve reverse travel starts at the last node but one, since the first window is
    // led by the last node. The path passes from (5, 9) to (70, 70) across the seam and ends where
    // it began.
    ExpectNear(closed, {{600, 40}, {20, 400}, {300, 310}, {80, 20}, {5, 9}, {70, 70}, {600, 40}});
}

TEST(SplineStepper, HugeCoordinatesFromAFileStayFinite) {
    // The differences between these coordinates are about 4.3e9 and do not fit a 32-bit int, so
    // they have to be formed in the stepper's Real type. The minimum is written as a subtraction
    // because 2147483648 is not an int literal.
    const CNode a(2147483647, -2147483647 - 1), b(-2147483647 - 1, 2147483647), c = a, d = b;
    SplineStepper<double> stepper(a, b, c, d, 3);
    for (int i = 0; i < 3; ++i)
        stepper.Advance();
    EXPECT_TRUE(std::isfinite(stepper.X()));
    // Three advances of three steps reach the end of the piece, which is the third node, c, with
    // the x of a.
    EXPECT_NEAR(stepper.X(), 2147483647.0, 1.0);
}

} // namespace
