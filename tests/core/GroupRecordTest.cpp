// The group record and its transformations: rotation per unit of mouse travel, the scale
// factor, the centroid's truncation, mirroring and the clamps on applying.
#include "core/tools/GroupRecord.h"

#include "DocFixture.h"

#include <gtest/gtest.h>

namespace {

// Lays nodes in a document, records the selected ones in a GroupRecord, transforms the record and
// compares the entry positions, which this helper collects in record order. Rotating, scaling and
// offsetting change only the record; the document's nodes change when ApplyGroupRecord writes the
// positions back, or through MirrorGroup, which takes the document itself. The record has to be
// built after the selection is made, because it holds only nodes selected at that moment. Most
// tests build a new fixture for each case, so no transformation carries over into the next.
std::vector<Point> Positions(const GroupRecord& group) {
    std::vector<Point> points;
    for (const GroupEntry& entry : group.Entries())
        points.push_back(entry.position);
    return points;
}

struct GroupFixture : DocFixture {
    GroupRecord group;
    // Selects every node before building the record, so the centroid is that of all the points
    // given.
    void Around(std::initializer_list<Point> points) {
        Lay(points);
        for (CNode* node = doc->First(); node != nullptr; node = node->next)
            node->selected = 1;
        group.BuildGroupRecord(doc->First());
    }
};

TEST(GroupRecord, RecordsTheSelectedNodesInChainOrder) {
    GroupFixture f;
    f.Lay({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // The indices count from 0 and are given in reverse on purpose: the entries must still come
    // out as node 1, then node 3.
    f.Select({3, 1});
    f.group.BuildGroupRecord(f.doc->First());
    ASSERT_EQ(f.group.Count(), 2);
    EXPECT_EQ(f.group.Entries()[0].node, NodeAt(*f.doc, 1));
    EXPECT_EQ(f.group.Entries()[1].node, NodeAt(*f.doc, 3));
    // No move has been made yet, so drawn still holds its starting value and not a position of the
    // node.
    EXPECT_EQ(f.group.Entries()[0].drawn, (Point{-5, -5}));
    EXPECT_EQ(Positions(f.group), (std::vector<Point>{{2, 2}, {4, 4}}));
    f.group.DiscardGroupRecord();
    EXPECT_EQ(f.group.Count(), 0);
}

// The angle is dx * 90 / 100 degrees. As y grows downwards, a positive dx turns (300, 200) about
// (200, 200) to (200, 300).
TEST(GroupRecord, RotatesAQuarterTurnPerHundredUnitsAboutTheCentre) {
    struct Case {
        int dx, dy;
        std::vector<Point> expected;
    } const cases[] = {
        {100, 0, {{200, 300}, {200, 100}}},  // clockwise on the screen: right goes below
        {-100, 0, {{200, 100}, {200, 300}}}, // counter-clockwise
        {200, 0, {{100, 200}, {300, 200}}},  // a half turn
        {0, 150, {{300, 200}, {100, 200}}},  // vertical travel plays no part
    };
    for (const Case& c : cases) {
        GroupFixture f;
        f.Around({{300, 200}, {100, 200}});
        const Point centre = f.group.GroupCentroid();
        ASSERT_EQ(centre, (Point{200, 200}));
        f.group.RotateGroup(centre, c.dx, c.dy);
        const std::vector<Point> got = Positions(f.group);
        for (std::size_t i = 0; i < got.size(); ++i) {
            // One pixel of tolerance covers the conversion of sine and cosine results to whole
            // coordinates.
            EXPECT_NEAR(got[i].x, c.expected[i].x, 1) << c.dx;
            EXPECT_NEAR(got[i].y, c.expected[i].y, 1) << c.dx;
        }
    }
}

TEST(GroupRecord, RotationAndScaleMeasureFromTheNodesNotFromThePreviousMove) {
    GroupFixture f;
    f.Around({{300, 200}, {100, 200}});
    f.group.RotateGroup({200, 200}, 50, 0);
    // The travel is the total since the start, not a further step. Adding it to the 50 before
    // would make 135 degrees and put the node near (129, 271) instead of (200, 300).
    f.group.RotateGroup({200, 200}, 100, 0);
    EXPECT_EQ(f.group.Entries()[0].drawn.y > 200, true) << "drawn holds the previous position";
    EXPECT_NEAR(f.group.Entries()[0].position.x, 200, 1);
    EXPECT_NEAR(f.group.Entries()[0].position.y, 300, 1);
}

// The factor is 1 + 2 * dx / 100, so 25 gives 1.5 and moves x = 300 to 200 + 100 * 1.5 = 350.
// Below -50 it turns negative and the nodes change sides. The vertical travel of 77 has no effect.
TEST(GroupRecord, ScalesByOnePlusTwoHundredthsOfTheTravel) {
    struct Case {
        int dx;
        std::vector<Point> expected;
    } const cases[] = {
        {50, {{400, 200}, {0, 200}}},  // doubles
        {25, {{350, 200}, {50, 200}}}, // exactly 1.5
        {0, {{300, 200}, {100, 200}}},
        {-50, {{200, 200}, {200, 200}}},  // collapses onto the centre
        {-100, {{100, 200}, {300, 200}}}, // reflected through it
    };
    for (const Case& c : cases) {
        GroupFixture f;
        f.Around({{300, 200}, {100, 200}});
        f.group.ScaleGroup({200, 200}, c.dx, 77);
        EXPECT_EQ(Positions(f.group), c.expected) << c.dx;
    }
}

TEST(GroupRecord, CentroidTruncatesTowardZeroAndOffsetMovesThePositions) {
    GroupFixture f;
    f.Around({{0, 0}, {1, 1}, {1, 2}});
    // The sums are 2 and 3 over three nodes, so x = 0.67 becomes 0 and y is exactly 1.
    EXPECT_EQ(f.group.GroupCentroid(), (Point{0, 1}));
    f.group.OffsetGroup(-10, 3);
    // The centroid follows the moved positions, not the nodes in the document. Their x values -10,
    // -9 and -9 add up to -28, and -9.33 becomes -9 where rounding down would give -10.
    EXPECT_EQ(f.group.GroupCentroid(), (Point{-9, 4})) << "-28 / 3 truncates toward zero";
    f.group.ApplyGroupRecord(*f.doc);
    EXPECT_EQ(Nodes(*f.doc)[0], (NodeState{0, 3, 1})) << "negatives are stored as 0";
    EXPECT_EQ(f.group.Entries()[0].position, (Point{-10, 3})) << "the record keeps them";
    EXPECT_TRUE(f.doc->IsModified());
}

// Each coordinate becomes twice the centroid minus itself, and a negative result is stored as 0.
// In the fourth case 104 / 3 truncates to 34, so 2 goes to 66 and 100 goes to -32, which is stored
// as 0.
TEST(GroupRecord, MirrorsAboutTheCentroidClampingAtZeroAndIsAlwaysOneEdit) {
    struct Case {
        bool horizontal;
        std::initializer_list<Point> nodes;
        std::vector<NodeState> expected;
    } const cases[] = {
        {true, {{10, 5}, {30, 7}}, {{30, 5, 1}, {10, 7, 1}}},
        {false, {{10, 5}, {30, 9}}, {{10, 9, 1}, {30, 5, 1}}},
        {false, {{10, 0}, {30, 12}, {20, 0}}, {{10, 8, 1}, {30, 0, 1}, {20, 8, 1}}},
        {true, {{2, 0}, {2, 0}, {100, 0}}, {{66, 0, 1}, {66, 0, 1}, {0, 0, 1}}},
        {true, {{0, 10}, {0, 30}}, {{0, 10, 1}, {0, 30, 1}}}, // centre at x = 0: unchanged
        {false, {{0, 10}, {0, 30}}, {{0, 10, 1}, {0, 30, 1}}},
    };
    for (const Case& c : cases) {
        GroupFixture f;
        f.Around(c.nodes);
        const std::size_t depth = f.doc->UndoDepth();
        // Cleared first, so that the flag found set afterwards can only come from MirrorGroup.
        f.doc->SetModifiedFlag(false);
        // A centroid with x = 0 leaves the nodes in place for either direction, even in the last
        // case, where the centroid's y is 20. The call still adds an undo step and marks the
        // document as modified.
        f.group.MirrorGroup(*f.doc, c.horizontal);
        EXPECT_EQ(Nodes(*f.doc), c.expected);
        // The undo history holds at most five steps, so at that depth another edit no longer makes
        // it deeper.
        EXPECT_EQ(f.doc->UndoDepth(), std::min<std::size_t>(depth + 1, 5));
        EXPECT_TRUE(f.doc->IsModified());
    }
}

TEST(GroupRecord, HugeCoordinatesSaturateInsteadOfOverflowing) {
    GroupFixture f;
    f.Around({{2147483000, 2147483000}, {0, 0}});
    // The factor is 101 and the node lies 1073741500 from the centre, so the product is far
    // outside the int range.
    f.group.ScaleGroup(f.group.GroupCentroid(), 5000, 0);
    f.group.RotateGroup({0, 0}, 37, 0);
    f.group.OffsetGroup(2147483647, 2147483647);
    f.group.MirrorGroup(*f.doc, true);
    // Only the lower bound is checked; it has to hold whatever values the saturated steps leave.
    for (const NodeState& node : Nodes(*f.doc)) {
        EXPECT_GE(node.x, 0);
        EXPECT_GE(node.y, 0);
    }
}

} // namespace
