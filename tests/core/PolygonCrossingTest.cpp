// The self-crossing test on closed polygons, decided at the points' single-precision values.
#include "core/mesh/PolygonCrossing.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A float step below 0.8, as single precision holds it.
double StepsBelowTop(int steps) {
    float v = 0.8f;
    for (int i = 0; i < steps; ++i)
        v = std::nextafter(v, 0.0f);
    return v;
}

// A lathe's outline: its profile rises from the axis to a peak at (0.25, peak), then to the
// top cap at 0.8, which runs back to the axis.
std::vector<Point2> PeakUnderTheTop(double peak) {
    return {{0, 0}, {0.3, 0}, {0.25, peak}, {0.4, 0.8}, {0, 0.8}};
}

TEST(PolygonCrossing, TouchesWithinSinglePrecisionCountAsCrossings) {
    const struct {
        const char* name;
        std::vector<Point2> points;
        bool meets;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"figureEight", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
        {"runsOfPointsInLine",
         {{0, 0}, {0.25, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}},
         false},
        // Back at a point it passed through, from the same side: a pinch, not a crossing.
        {"pinchedAtAPoint", {{0, 0}, {1, 0}, {0.5, 0.5}, {1, 1}, {0, 1}, {0.5, 0.5}}, true},
        // Two points that differ in double precision, but not in single.
        {"pinchedWithinRounding",
         {{0, 0}, {1, 0}, {0.5, 0.5}, {1, 1}, {0, 1}, {0.5 + 1e-12, 0.5}},
         true},
        {"peakOnTheTop", PeakUnderTheTop(0.8), true},
        {"peakAFloatStepUnderTheTop", PeakUnderTheTop(StepsBelowTop(1)), true},
        {"peakThreeStepsUnderTheTop", PeakUnderTheTop(StepsBelowTop(3)), true},
        {"peakAThousandStepsUnderTheTop", PeakUnderTheTop(StepsBelowTop(1000)), false},
        // The next edge runs straight back over the last one, or within a float step of it.
        {"foldsBack", {{0, 0}, {1, 0}, {1, 1}, {1, 0.5}, {0, 1}}, true},
        {"foldsBackWithinRounding", {{0, 0}, {1, 0}, {1, 1}, {1 - 1e-9, 0.5}, {0, 1}}, true},
        {"sharpButOpenSpike", {{0, 0}, {1, 0}, {1, 1}, {1 - 1e-3, 0.5}, {0, 1}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrossesItself(c.points), c.meets) << c.name;
}

// The edges reported are the ones that meet, whatever the polygon's size: the grid compares
// only edges that share a cell, and must not miss a pair that meets across cells.
TEST(PolygonCrossing, FindsTheEdgesThatMeetInALargePolygon) {
    std::vector<Point2> circle;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * 3.141592653589793 * i / n;
        circle.push_back({std::cos(angle), std::sin(angle)});
    }
    EXPECT_FALSE(FindEdgeContact(circle));
    // A spike from point 100 across to the far side, touching the edge from point 10100.
    std::vector<Point2> spiked = circle;
    const Point2 far = circle[10100];
    spiked.insert(spiked.begin() + 101, {far.u * 0.999999999, far.v * 0.999999999});
    const auto contact = FindEdgeContact(spiked);
    ASSERT_TRUE(contact);
    EXPECT_TRUE(contact->first == 100 || contact->first == 101) << contact->first;
    EXPECT_TRUE(contact->second == 10100 || contact->second == 10101) << contact->second;
}

} // namespace
