// Coordinates typed for a node: what reads as a position and what is refused with which
// message, and the document edits they make: one undo step each, nothing at all on a refusal,
// the group following a typed member; and the selection a list of the nodes hands back.
#include "core/nodes/TypedCoordinates.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

namespace {

// A row with no point is one the reader must refuse, and the refusal column then holds the
// beginning of the message.
struct PositionCase {
    const char* text;
    std::optional<Point> point;
    const char* refusal; // its start, when refused
};

// The rows cover free separators, axis labels that may come in either order, both ends of the
// range and the first value past it. With labels the letter decides, not the place: "y: 340, x:
// 120" reads as {120, 340}. Naming one axis twice gets the message about the form, not the one
// about a number.
TEST(TypedCoordinates, ReadsPositionsAndRefusesWhatNoNodeHolds) {
    const PositionCase cases[] = {
        {"120, 340", Point{120, 340}, ""},
        {"  120 340  ", Point{120, 340}, ""},
        {"120;340", Point{120, 340}, ""},
        {"+7,\t0", Point{7, 0}, ""},
        {"X:120 ; Y:340", Point{120, 340}, ""},
        {"y: 340, x: 120", Point{120, 340}, ""},
        {"0, 2147483647", Point{0, 2147483647}, ""},
        {"-5, 10", std::nullopt,
         "X must be a whole number from 0 (the axis) to 2147483647; \"-5\""},
        {"10, -1", std::nullopt, "Y must be a whole number from 0 (the top edge) to"},
        {"10, 2147483648", std::nullopt, "Y must be a whole number"},
        {"1.5, 2", std::nullopt, "X must be a whole number"},
        {"ten, 2", std::nullopt, "X must be a whole number"},
        {"12", std::nullopt,
         "Type the position as two whole numbers, x and y, such as \"120, 340\""},
        {"1, 2, 3", std::nullopt, "Type the position as two whole numbers"},
        {"", std::nullopt, "Type the position as two whole numbers"},
        {"X:1 X:2", std::nullopt, "Type the position as two whole numbers"},
        {"X: , 4", std::nullopt, "Type the position as two whole numbers"},
    };
    for (const PositionCase& c : cases) {
        const Typed<Point> typed = ReadPosition(c.text);
        EXPECT_EQ(typed.value, c.point) << c.text;
        // Matching only the start lets a row stop before the quoted input, as the one for "10, -1"
        // does.
        EXPECT_TRUE(typed.refusal.starts_with(c.refusal)) << c.text << ": " << typed.refusal;
    }
    EXPECT_EQ(ReadCoordinate(" 42 ", Axis::Y).value, 42);
    // The table compares beginnings only, so here one message is compared whole, down to the
    // quoted input.
    EXPECT_EQ(ReadCoordinate("-3", Axis::X).refusal,
              "X must be a whole number from 0 (the axis) to 2147483647; \"-3\" is not.");
}

// Each test gets a fresh fixture, so node indices 0 to 2 always start out as these three points.
struct TypedEdits : ToolsFixture, ::testing::Test {
    TypedEdits() { SetCurve({{10, 10}, {20, 20}, {30, 30}}); }
};

TEST_F(TypedEdits, EachTakenValueIsOneUndoStepAndARefusalChangesNothing) {
    // The baseline is taken after the curve is laid, so the later checks count only what the typed
    // edits add.
    const std::vector<unsigned char> before = doc->CurrentBytes();
    const std::uint64_t revision = doc->Revision();
    const std::size_t depth = doc->UndoDepth();
    for (const char* text : {"-1", "", "abc", "99999999999"})
        EXPECT_FALSE(MoveNodeCoordinate(*doc, 1, Axis::X, text).empty()) << text;
    // Equal bytes alone would not reveal a checkpoint taken for a refused value; the depth would.
    EXPECT_EQ(doc->CurrentBytes(), before);
    EXPECT_EQ(doc->Revision(), revision);
    EXPECT_EQ(doc->UndoDepth(), depth);
    EXPECT_FALSE(doc->IsModified());

    // Node 1 already has y = 20, so the value is accepted but must not count as a change.
    EXPECT_EQ(MoveNodeCoordinate(*doc, 1, Axis::Y, "20"), "");
    EXPECT_EQ(doc->Revision(), revision) << "the node's own value is no edit";

    // The axes are typed separately, so they cost two undo steps. The first Undo gives back only
    // y, {250, 20}, and the second restores x.
    EXPECT_EQ(MoveNodeCoordinate(*doc, 1, Axis::X, "250"), "");
    EXPECT_EQ(MoveNodeCoordinate(*doc, 1, Axis::Y, "260"), "");
    EXPECT_EQ(Nodes(*doc)[1], (NodeState{250, 260, 0}));
    EXPECT_EQ(doc->Current(), NodeAt(*doc, 1));
    EXPECT_EQ(doc->UndoDepth(), depth + 2);
    doc->Undo();
    EXPECT_EQ(Nodes(*doc)[1], (NodeState{250, 20, 0}));
    doc->Undo();
    EXPECT_EQ(doc->CurrentBytes(), before);
}

TEST_F(TypedEdits, TheStatusBarsPositionMovesTheCurrentNode) {
    // Laying the curve leaves no node current, so the position has nothing to move.
    EXPECT_EQ(MoveCurrentNodeTo(*doc, "5, 6"), kNoCurrentNode);
    doc->SetCurrent(NodeAt(*doc, 2));
    // The x part is readable here; the bad y alone is enough for a refusal.
    EXPECT_TRUE(MoveCurrentNodeTo(*doc, "5 -6").starts_with("Y must be"));
    EXPECT_EQ(MoveCurrentNodeTo(*doc, "X:5 ; Y:6"), "");
    EXPECT_EQ(Nodes(*doc)[2], (NodeState{5, 6, 0}));
}

TEST_F(TypedEdits, AListsSelectionMarksTheRowsAndMakesAGroupThatFollowsTypedMoves) {
    const int rows[] = {0, 2};
    // The second argument is the row that becomes current, as CurrentIndex shows.
    doc->SelectRows(rows, 2);
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{10, 10, 1}, {20, 20, 0}, {30, 30, 1}}));
    EXPECT_EQ(doc->CurrentIndex(), 2);
    ASSERT_EQ(tools.GroupCount(), 2);
    EXPECT_EQ(views.editorRedraws, 1);

    // The group drag moves the members from where they were typed to.
    EXPECT_EQ(MoveNodeCoordinate(*doc, 0, Axis::X, "100"), "");
    // The drag shifts by 10 in x. Node 0 was typed to 100 and must land on 110; a group still
    // holding its old x of 10 would put it at 20. Node 1 is no member and stays.
    Drag(Tool::Translate, {30, 30}, {{40, 30}}, {40, 30});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{110, 10, 1}, {20, 20, 0}, {40, 30, 1}}));

    const int one[] = {1};
    doc->SelectRows(one, 1);
    EXPECT_EQ(tools.GroupCount(), 0) << "one node is no group";
    // No rows and -1 clear both the marks and the current node.
    doc->SelectRows({}, -1);
    EXPECT_EQ(doc->Current(), nullptr);
    EXPECT_EQ(Nodes(*doc)[1].selected, 0);
}

} // namespace
