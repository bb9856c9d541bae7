// The drag window around a dragged node and the feedback plan of each mouse move, checked
// against their tables.
#include "DocFixture.h"
#include "core/tools/DragWindow.h"

#include <gtest/gtest.h>

namespace {

// Checks the two steps of a drag: loading a window of up to five points around the dragged node,
// then planning for each mouse move what to erase and what to draw. Places in the window count
// from 1, and index says which of them is dragged. Planning also moves that point in the window,
// so the next plan starts from where this one left the node. Row and N give node i the same point,
// (10i, i), which lets the tables name nodes by number.
std::vector<Point> Row(int count) {
    std::vector<Point> points;
    for (int i = 1; i <= count; ++i)
        points.push_back({i * 10, i});
    return points;
}

Point N(int i) {
    return {i * 10, i};
}

struct Loaded {
    DragWindow window;
    std::vector<int> nodes; // the node numbers in W1...
};

// The fixture ends with this call, so the window is returned by value and its points are read
// after the curve is gone. current counts from 1, NodeAt from 0.
DragWindow Load(int count, bool closed, int current) {
    DocFixture f;
    LayCurve(*f.doc, Row(count), closed);
    DragWindow window;
    LoadDragWindow(window, f.doc->Curve(), NodeAt(*f.doc, current - 1));
    return window;
}

// Up to four nodes, the window is the whole chain and the index is the node's number. From five
// on, an open curve centres the window but stops at its ends: N6 of 7 would want N4 to N8, and
// gets N3 to N7 with index 4. A closed curve wraps round instead, which keeps the dragged node at
// index 3.
TEST(LoadDragWindow, FollowsTheTableForEveryCountAndPlace) {
    struct Case {
        int count;
        bool closed;
        int current;
        std::vector<int> window;
        int index;
    } const cases[] = {
        {1, false, 1, {1}, 1},
        {2, false, 1, {1, 2}, 1},
        {2, false, 2, {1, 2}, 2},
        {3, false, 1, {1, 2, 3}, 1},
        {3, false, 2, {1, 2, 3}, 2},
        {3, true, 3, {1, 2, 3}, 3},
        {4, false, 1, {1, 2, 3, 4}, 1},
        {4, false, 2, {1, 2, 3, 4}, 2},
        {4, true, 3, {1, 2, 3, 4}, 3},
        {4, false, 4, {1, 2, 3, 4}, 4},
        {7, false, 1, {1, 2, 3, 4, 5}, 1},
        {7, false, 2, {1, 2, 3, 4, 5}, 2},
        {7, false, 4, {2, 3, 4, 5, 6}, 3},
        {7, false, 6, {3, 4, 5, 6, 7}, 4},
        {7, false, 7, {3, 4, 5, 6, 7}, 5},
        {7, true, 1, {6, 7, 1, 2, 3}, 3},
        {7, true, 7, {5, 6, 7, 1, 2}, 3},
        {5, true, 2, {5, 1, 2, 3, 4}, 3},
    };
    for (const Case& c : cases) {
        const DragWindow w = Load(c.count, c.closed, c.current);
        EXPECT_EQ(w.index, c.index)
            << c.count << (c.closed ? " closed" : " open") << " N" << c.current;
        for (std::size_t i = 0; i < c.window.size(); ++i)
            EXPECT_EQ(w.points[i], N(c.window[i])) << c.count << " N" << c.current << " W" << i + 1;
    }
}

TEST(LoadDragWindow, LeavesPointsBeyondTheCountAndDoesNothingWithoutACurrentNode) {
    DocFixture f;
    f.Lay({{10, 10}, {20, 20}});
    DragWindow window;
    // A mark in the fifth place, which a curve of two nodes does not fill. It survives the load,
    // so readers must go by the node count and not by what the points hold.
    window.points[4] = {7, 7};
    LoadDragWindow(window, f.doc->Curve(), nullptr);
    EXPECT_EQ(window.index, 0);
    LoadDragWindow(window, f.doc->Curve(), f.doc->First());
    EXPECT_EQ(window.points[4], (Point{7, 7}));
}

std::vector<Point> PathOf(const DragPath& path) {
    return {path.points.begin(), path.points.begin() + path.count};
}

// w counts from 0 and W from 1, so W2 is w[1]. The erase path covers the straight lines at the
// node's old place, the line path those at m. For n 4 and k 2, W2 to W1 is erased, W1 to m is
// drawn and one curve segment is redrawn. Counts above five follow the rules for five.
TEST(PlanDragFeedback, ErasesAndDrawsWhatHangsOnTheDraggedNode) {
    const Point w[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    const Point m{99, 99};
    struct Case {
        int n, k;
        std::vector<Point> erase, line;
        int segments;
    } const cases[] = {
        {2, 1, {w[1], w[0]}, {w[1], m}, 0}, {2, 2, {w[0], w[1]}, {w[0], m}, 0},
        {3, 1, {w[1], w[0]}, {w[1], m}, 0}, {3, 2, {w[0], w[1], w[2]}, {w[0], m, w[2]}, 0},
        {3, 3, {w[1], w[2]}, {w[1], m}, 0}, {4, 1, {w[1], w[0]}, {w[1], m}, 0},
        {4, 2, {w[1], w[0]}, {w[0], m}, 1}, {4, 3, {w[2], w[3]}, {w[3], m}, 1},
        {4, 4, {w[2], w[3]}, {w[2], m}, 0}, {5, 1, {w[1], w[0]}, {w[1], m}, 2},
        {5, 2, {w[1], w[0]}, {w[0], m}, 2}, {9, 3, {}, {}, 2},
        {5, 4, {w[3], w[4]}, {w[4], m}, 2}, {6, 5, {w[3], w[4]}, {w[3], m}, 2},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, because planning writes m into it.
        DragWindow window;
        std::copy(std::begin(w), std::end(w), window.points.begin());
        window.index = c.k;
        const DragFeedback plan = PlanDragFeedback(window, c.n, m);
        const std::string label = "n " + std::to_string(c.n) + " k " + std::to_string(c.k);
        EXPECT_FALSE(plan.mismatchCase) << label;
        EXPECT_EQ(PathOf(plan.erase), c.erase) << label;
        EXPECT_EQ(PathOf(plan.line), c.line) << label;
        EXPECT_EQ(plan.segments, c.segments) << label;
        EXPECT_EQ(plan.before.W(c.k), w[c.k - 1]) << "the pieces are painted out where they were";
        EXPECT_EQ(plan.after.W(c.k), m) << label;
        EXPECT_EQ(window.W(c.k), m) << "the window remembers where the node is shown";
    }
}

TEST(PlanDragFeedback, OneNodeMovesItsCircleAndNoNodesDrawNothing) {
    DragWindow window;
    window.W(1) = {5, 6};
    window.index = 1;
    const DragFeedback plan = PlanDragFeedback(window, 1, {30, 40});
    EXPECT_TRUE(plan.singleNode);
    EXPECT_EQ(plan.from, (Point{5, 6}));
    EXPECT_EQ(plan.to, (Point{30, 40}));
    // The index is still 1, which does not fit a count of 0, yet an empty curve gives an empty
    // plan and no mismatch.
    const DragFeedback none = PlanDragFeedback(window, 0, {1, 1});
    EXPECT_FALSE(none.singleNode);
    EXPECT_FALSE(none.mismatchCase);
    EXPECT_EQ(none.erase.count + none.line.count + none.segments, 0);
}

// A fitting index lies from 1 to the smaller of n and 5, and that upper bound is also the case
// reported: n 12 with k 6 gives case 5.
TEST(PlanDragFeedback, AnIndexThatDoesNotFitTheCountIsAMismatchWithItsCase) {
    struct Case {
        int n, k, expected;
    } const cases[] = {{2, 3, 2}, {2, 0, 2}, {3, 4, 3}, {4, 5, 4}, {5, 0, 5}, {12, 6, 5}};
    for (const Case& c : cases) {
        DragWindow window;
        window.index = c.k;
        const DragFeedback plan = PlanDragFeedback(window, c.n, {1, 1});
        ASSERT_TRUE(plan.mismatchCase) << c.n << " " << c.k;
        EXPECT_EQ(*plan.mismatchCase, c.expected);
        EXPECT_EQ(plan.erase.count + plan.line.count + plan.segments, 0);
    }
    EXPECT_STREQ(DragMismatchText(2), "   Error in function disegnaspostnodo()!\nCase 2");
    EXPECT_STREQ(DragMismatchText(5), "   Error in function disegnaspostnodo()!\nCase 5");
}

} // namespace
