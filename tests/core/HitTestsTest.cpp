// Picking a node and a curve piece under the mouse: search orders, tolerances and the ends
// of an open curve.
#include "core/tools/HitTests.h"

#include "DocFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

int CurrentIndex(CVorlanEditorDoc& doc) {
    int index = 0;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next, ++index)
        if (node == doc.Current())
            return index;
    return -1;
}

TEST(NearSegment, AcceptsPointsWithinTheToleranceBetweenTheEnds) {
    struct Case {
        Point a, b, q;
        bool near;
    } const cases[] = {
        {{0, 0}, {100, 0}, {50, 4}, true},
        {{0, 0}, {100, 0}, {50, 6}, false}, // beyond the tolerance
        {{0, 0}, {100, 0}, {50, -4}, true}, // either side
        {{0, 0}, {100, 0}, {0, 0}, false},  // an end is not nearer to itself than the other end
        {{0, 0}, {100, 0}, {-3, 0}, false}, // beyond an end, on the line
        {{0, 0}, {100, 0}, {1, 0}, true},
        {{10, 10}, {10, 10}, {10, 10}, false}, // a piece of no length is never near
        {{0, 0}, {0, 100}, {4, 50}, true},
        {{0, 0}, {70, 70}, {38, 32}, true},
        {{0, 0}, {70, 70}, {42, 28}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearSegment(c.a, c.b, c.q, 5), c.near)
            << c.q.x << "," << c.q.y << " to " << c.a.x << "," << c.a.y << "-" << c.b.x << ","
            << c.b.y;
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Nodes read from a file may lie anywhere in the int range; the squared distances between
// them pass 2^63.
TEST(NearSegment, MeasuresAcrossTheWholeIntRange) {
    struct Case {
        Point a, b, q;
        bool near;
    } const cases[] = {
        {{kMin, 0}, {kMax, 0}, {0, 0}, true},
        {{kMin, kMin}, {kMax, kMax}, {0, 0}, true},
        {{kMin, kMax}, {kMax, kMin}, {0, 0}, true},
        {{kMin, kMin}, {0, 0}, {kMax, kMax}, false}, // beyond an end
        {{kMax, kMax}, {kMin, kMin}, {kMin, kMax}, false},
        {{0, 0}, {100, 0}, {kMax, kMin}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearSegment(c.a, c.b, c.q, 5), c.near)
            << c.q.x << "," << c.q.y << " to " << c.a.x << "," << c.a.y << "-" << c.b.x << ","
            << c.b.y;
}

TEST(HitTestSegment, ACurveAtTheCornersOfTheIntRangeIsPicked) {
    DocFixture f;
    f.SetCurve({{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}}); // as a file may hold
    EXPECT_TRUE(HitTestSegment(*f.doc, {0, kMin}, 10)) << "on the first end line";
    EXPECT_EQ(CurrentIndex(*f.doc), 1);
    EXPECT_FALSE(HitTestSegment(*f.doc, {kMin, 0}, 10));
    EXPECT_TRUE(HitTestNode(*f.doc, {kMax - 3, kMax}));
    EXPECT_EQ(CurrentIndex(*f.doc), 2);
    EXPECT_FALSE(HitTestNode(*f.doc, {0, 0}));
}

TEST(HitTestNode, UsesASevenBySevenSquare) {
    DocFixture f;
    f.Lay({{100, 100}});
    struct Case {
        Point q;
        bool hit;
    } const cases[] = {{{100, 100}, true},  {{103, 103}, true}, {{97, 97}, true},
                       {{104, 100}, false}, {{100, 96}, false}, {{103, 104}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(HitTestNode(*f.doc, c.q), c.hit) << c.q.x << "," << c.q.y;
    DocFixture empty;
    EXPECT_FALSE(HitTestNode(*empty.doc, {0, 0}));
}

TEST(HitTestNode, TakesTheFirstInTheOrderFirstLastSecondAndSoOn) {
    // Every node within reach of (50, 50); which one is found depends only on the order.
    DocFixture f;
    f.Lay({{52, 50}, {50, 50}, {49, 50}, {51, 51}, {48, 49}});
    EXPECT_TRUE(HitTestNode(*f.doc, {50, 50}));
    EXPECT_EQ(CurrentIndex(*f.doc), 0);
    struct Case {
        Point q;
        int found;
    } const cases[] = {
        {{46, 50}, 4},                // N1 (52) is 6 away, Nn (48) is 2 away
        {{47, 50}, 4},                // N1 out of reach: Nn before N2
        {{53, 52}, 0},                // N1 first even though N4 is nearer
        {{54, 53}, 0}, {{47, 53}, 1}, // N1 and N5 out of reach along one axis
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(HitTestNode(*f.doc, c.q));
        EXPECT_EQ(CurrentIndex(*f.doc), c.found) << c.q.x << "," << c.q.y;
    }
}

TEST(HitTestNode, TwoNodesApartPickTheEarlierInOrderWhicheverIsNearer) {
    DocFixture f;
    f.Lay({{0, 0}, {200, 200}, {100, 100}, {102, 100}, {400, 400}});
    ASSERT_TRUE(HitTestNode(*f.doc, {100, 100}));
    EXPECT_EQ(CurrentIndex(*f.doc), 3) << "N4 comes before N3 in the order N1, N5, N2, N4, N3";
}

TEST(HitTestSegment, OpenCurveHitsTheEndLinesAndTheDrawnPieces) {
    DocFixture f;
    f.Lay({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}});
    struct Case {
        Point q;
        bool hit;
        int current;
    } const cases[] = {
        {{150, 104}, true, 1}, // the dotted line N1-N2: N2 becomes current
        {{450, 96}, true, 4},  // the dotted line N5-N4: N5
        {{255, 103}, true, 2}, // the piece N2-N3 ends at N3
        {{345, 101}, true, 3}, // N3-N4 ends at N4
        {{250, 110}, false, -1}, {{90, 100}, false, -1}, // never before N1
        {{510, 100}, false, -1},
    };
    for (const Case& c : cases) {
        f.doc->SetCurrent(nullptr);
        EXPECT_EQ(HitTestSegment(*f.doc, c.q, 10), c.hit) << c.q.x << "," << c.q.y;
        if (c.hit) {
            EXPECT_EQ(CurrentIndex(*f.doc), c.current) << c.q.x << "," << c.q.y;
        }
    }
}

TEST(HitTestSegment, ShortOpenCurvesHaveOnlyTheirLines) {
    DocFixture one;
    one.Lay({{100, 100}});
    EXPECT_FALSE(HitTestSegment(*one.doc, {100, 100}, 10));
    DocFixture two;
    two.Lay({{100, 100}, {200, 100}});
    EXPECT_TRUE(HitTestSegment(*two.doc, {150, 100}, 10));
    EXPECT_EQ(CurrentIndex(*two.doc), 1);
    DocFixture three;
    three.Lay({{100, 100}, {200, 100}, {200, 200}});
    EXPECT_TRUE(HitTestSegment(*three.doc, {200, 150}, 10));
    EXPECT_EQ(CurrentIndex(*three.doc), 2);
}

TEST(HitTestSegment, ClosedCurveHitsEveryPieceAndTheLastOneMakesN1Current) {
    DocFixture f;
    f.Lay({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, true);
    // Windows start at N1: its piece runs N2-N3 and ends at N3.
    ASSERT_TRUE(HitTestSegment(*f.doc, {325, 201}, 10));
    EXPECT_EQ(CurrentIndex(*f.doc), 2);
    // Left side, N4-N1 (piece of the window starting at N3): ends at N1.
    ASSERT_TRUE(HitTestSegment(*f.doc, {75, 199}, 10));
    EXPECT_EQ(CurrentIndex(*f.doc), 0);
    EXPECT_FALSE(HitTestSegment(*f.doc, {200, 200}, 10));
}

} // namespace
