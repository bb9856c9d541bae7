// The selected nodes moved from the keyboard: together, one undo step a press, never past
// the axis or the top edge, and a group record that follows them.
#include "core/tools/Nudge.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

namespace {

// Nudges are tried first with NudgeSelection on the document alone, from a table of moves and
// limits, then through the tools, where a group and a drag come into play. Positions drops the
// selected marks, since a curve is set from points only and the undo check compares coordinates
// alone.
std::vector<Point> Positions(const std::vector<NodeState>& nodes) {
    std::vector<Point> points;
    for (const NodeState& n : nodes)
        points.push_back({n.x, n.y});
    return points;
}

std::vector<Point> Positions(const CVorlanEditorDoc& doc) {
    return Positions(Nodes(doc));
}

struct NudgeCase {
    const char* name;
    std::vector<NodeState> nodes;
    int dx, dy;
    std::vector<NodeState> moved; // empty: nothing moves and no undo step is taken
};

TEST(Nudge, TheSelectedNodesMoveTogetherWithinTheRange) {
    // The limit applies to the whole selection: with a node at x = 3, a move of -10 is cut to -3
    // for all, so 50 becomes 47 and the spacing stays. Near the top of the int range, 10 is cut to
    // 1. A node already at -5 may come back by one but go no further left.
    const NudgeCase cases[] = {
        {"a unit right", {{10, 20, 1}, {50, 60, 0}}, 1, 0, {{11, 20, 1}, {50, 60, 0}}},
        {"a grid step down", {{10, 20, 1}, {50, 60, 1}}, 0, 10, {{10, 30, 1}, {50, 70, 1}}},
        {"stops at the axis", {{3, 20, 1}, {50, 60, 1}}, -10, 0, {{0, 20, 1}, {47, 60, 1}}},
        {"stops at the top", {{30, 2, 1}, {50, 60, 1}}, 0, -10, {{30, 0, 1}, {50, 58, 1}}},
        {"on the axis, left", {{0, 20, 1}, {50, 60, 1}}, -1, 0, {}},
        {"nothing selected", {{10, 20, 0}, {50, 60, 0}}, 1, 0, {}},
        {"past the axis in a file", {{-5, 20, 1}}, -1, 0, {}},
        {"back from past the axis", {{-5, 20, 1}}, 1, 0, {{-4, 20, 1}}},
        {"at the int range's end", {{2147483646, 5, 1}}, 10, 0, {{2147483647, 5, 1}}},
    };
    for (const NudgeCase& c : cases) {
        ToolsFixture f;
        f.SetCurve(Positions(c.nodes));
        for (std::size_t i = 0; i < c.nodes.size(); ++i)
            NodeAt(*f.doc, static_cast<int>(i))->selected = c.nodes[i].selected;
        // Counted after the curve is set, so only the nudge's own update shows in the difference.
        const int updates = f.views.updates;
        const bool moved = NudgeSelection(*f.doc, c.dx, c.dy);
        EXPECT_EQ(moved, !c.moved.empty()) << c.name;
        EXPECT_EQ(Nodes(*f.doc), c.moved.empty() ? c.nodes : c.moved) << c.name;
        EXPECT_EQ(f.doc->IsModified(), moved) << c.name << ": an edit only when nodes moved";
        EXPECT_EQ(f.views.updates - updates, moved ? 1 : 0) << c.name;
        if (moved) {
            ASSERT_TRUE(f.doc->Undo()) << c.name;
            EXPECT_EQ(Positions(*f.doc), Positions(c.nodes)) << c.name << ": one undo step";
        }
    }
}

// A group built before the nudge drags its members on from where they now stand.
TEST(Nudge, TheToolsGroupFollowsTheNodesAndNoNudgeActsDuringADrag) {
    ToolsFixture f;
    f.Lay({{100, 100}, {200, 100}, {300, 300}});
    // The rectangle from (50, 50) to (250, 150) takes in the first two nodes and leaves (300, 300)
    // out.
    f.Drag(Tool::Select, {50, 50}, {{250, 150}}, {250, 150});
    ASSERT_EQ(f.tools.GroupCount(), 2);
    f.tools.Nudge(5, 0);
    EXPECT_EQ(Nodes(*f.doc), (std::vector<NodeState>{{105, 100, 1}, {205, 100, 1}, {300, 300, 0}}));
    // The drag starts where the nudge left the first node and moves by 10, taking both members
    // along from their new places.
    f.Drag(Tool::Translate, {105, 100}, {{115, 100}}, {115, 100});
    EXPECT_EQ(Nodes(*f.doc), (std::vector<NodeState>{{115, 100, 1}, {215, 100, 1}, {300, 300, 0}}));
    f.tools.SetTool(Tool::Translate);
    f.tools.Press({115, 100});
    // The button is still down from the press, so this nudge must be dropped; had it acted, y
    // would be 107.
    f.tools.Nudge(0, 7);
    f.tools.Release({115, 100});
    EXPECT_EQ(Nodes(*f.doc)[0], (NodeState{115, 100, 1})) << "the drag holds the mouse";
}

} // namespace
