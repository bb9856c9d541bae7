// The tools' state machine, row by row of what each action does to the document and the
// views, and the drags cut short by keys and undo.
#include "ToolsFixture.h"
#include "core/tools/ToolCommands.h"

#include <gtest/gtest.h>

namespace {

// Drives the editor tools with presses, moves, releases and keys, and checks what they leave in
// the document, the views and the feedback. Begin clears the modified flag and the view counters,
// the action follows, and Checkpoints then tells from the flag whether it was committed. A
// single-node drag goes to the release point, while a group drag follows the last move and ignores
// the release. The group is a record beside the nodes' selection marks, so the two can differ.
struct Effect {
    std::size_t checkpoints;
    int updates;
};

struct Tools : ToolsFixture, ::testing::Test {
    void Begin() {
        doc->SetModifiedFlag(false);
        depth = doc->UndoDepth();
        views.updates = 0;
        views.editorRedraws = 0;
    }
    // A commit always sets the modified flag, and nothing else here does.
    std::size_t Checkpoints() const { return doc->IsModified() ? 1u : 0u; }
    std::size_t depth = 0;
};

// The press at x -5 puts its node at x 0. Lay adds two more nodes to that one, hence the count of
// 3 after the refused press.
TEST_F(Tools, AddAppendsOnAnOpenCurveAndIsRefusedOnAClosedOne) {
    Begin();
    tools.Press({-5, 20});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{0, 20, 0}}));
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_EQ(views.updates, 1);
    EXPECT_FALSE(tools.Captured()) << "Add acts on the press alone";
    Lay({{50, 50}, {80, 20}}, true);
    Begin();
    tools.Press({10, 10});
    EXPECT_EQ(doc->NodeCount(), 3);
    EXPECT_EQ(Checkpoints(), 0u);
    EXPECT_EQ(views.updates, 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(feedback.status, EditorTools::kAddOnClosedCurve);
    tools.Move({11, 12});
    EXPECT_EQ(feedback.status, "X:11 ; Y:12");
}

// (150, 103) is 3 units from the line and counts as a hit; the new node sits at the click itself,
// not on the line. (150, 140) is 40 away and changes nothing.
TEST_F(Tools, InsertPutsTheNodeInsideTheHitPieceOrDoesNothing) {
    Lay({{100, 100}, {200, 100}});
    tools.SetTool(Tool::Insert);
    Begin();
    tools.Press({150, 103});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{100, 100, 0}, {150, 103, 0}, {200, 100, 0}}));
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_EQ(views.updates, 1);
    Begin();
    tools.Press({150, 140});
    EXPECT_EQ(doc->NodeCount(), 3);
    EXPECT_EQ(Checkpoints(), 0u);
    EXPECT_EQ(views.updates, 0);
}

// A click without a move is still a drag. On a grid of 10 the release at (14, 16) becomes (10,
// 20), and the node at (13, 17) goes there.
TEST_F(Tools, TranslateClickMovesTheNodeToTheSnappedPointEvenWithoutMoving) {
    Lay({{13, 17}, {200, 200}});
    tools.SetGrid(true, 10);
    Begin();
    tools.SetTool(Tool::Translate);
    tools.Press({14, 16});
    EXPECT_EQ(tools.State(), ToolState::SingleNodeDrag);
    tools.Release({14, 16});
    EXPECT_EQ(Nodes(*doc)[0], (NodeState{10, 20, 1}));
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_EQ(views.updates, 1) << "the commit's update serves as the end of the drag's";
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(tools.Window().index, 0);
    EXPECT_EQ(tools.State(), ToolState::Idle);
}

// The pick uses the snapped point. 14 and 15 go to 10 and 16 goes to 20, so each click ends 5
// units from the node on both axes, out of reach; in the test before, (10, 20) was 3 from (13,
// 17).
TEST_F(Tools, OffGridNodeAtAHalfCannotBePickedWithTheGridOn) {
    Lay({{15, 15}});
    tools.SetGrid(true, 10);
    tools.SetTool(Tool::Translate);
    for (Point click : {Point{15, 15}, Point{16, 16}, Point{14, 14}}) {
        tools.Press(click);
        EXPECT_FALSE(tools.Captured());
    }
}

TEST_F(Tools, TranslateDragFeedsTheFeedbackAndMovesAtTheRelease) {
    Lay({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}});
    Begin();
    tools.SetTool(Tool::Translate);
    tools.Press({300, 101});
    tools.Move({310, 150});
    tools.Move({320, 160});
    EXPECT_EQ(Nodes(*doc)[2], (NodeState{300, 100, 1})) << "nothing moves before the release";
    ASSERT_EQ(feedback.plans.size(), 2u);
    // The middle one of five nodes has no straight lines, just two curve segments. This second
    // plan erases at (310, 150), where the first move showed the node.
    EXPECT_EQ(feedback.plans[1].segments, 2);
    EXPECT_EQ(feedback.plans[1].before.W(3), (Point{310, 150}));
    EXPECT_EQ(views.updates, 0);
    tools.Release({330, 170});
    EXPECT_EQ(Nodes(*doc)[2], (NodeState{330, 170, 1}));
    EXPECT_EQ(Checkpoints(), 1u);
}

TEST_F(Tools, TranslatePressOnEmptySpaceClearsTheMarksAndRepaintsTheEditorOnly) {
    Lay({{100, 100}, {200, 100}, {300, 100}});
    doc->SelectAll();
    Begin();
    tools.SetTool(Tool::Translate);
    tools.Press({500, 500});
    EXPECT_FALSE(tools.Captured());
    EXPECT_EQ(tools.GroupCount(), 0);
    for (const NodeState& node : Nodes(*doc))
        EXPECT_EQ(node.selected, 0);
    EXPECT_EQ(Checkpoints(), 0u);
    EXPECT_EQ(views.updates, 0);
    EXPECT_EQ(views.editorRedraws, 1);
}

// The corners are put in order before the nodes are tested, and the right and bottom edges lie
// outside: a node at 200 is not taken by a band from 90 to 200.
TEST_F(Tools, RubberBandSelectsTheSameNodesEitherWayRoundAndExcludesItsFarEdges) {
    Lay({{100, 100}, {150, 150}, {200, 200}, {200, 120}, {120, 200}});
    for (auto [from, to] :
         {std::pair{Point{90, 90}, Point{200, 200}}, std::pair{Point{200, 200}, Point{90, 90}}}) {
        Begin();
        Drag(Tool::Select, from, {{130, 130}}, to);
        EXPECT_EQ(Nodes(*doc)[0].selected, 1);
        EXPECT_EQ(Nodes(*doc)[1].selected, 1);
        EXPECT_EQ(Nodes(*doc)[2].selected, 0) << "on the right and bottom edges";
        EXPECT_EQ(Nodes(*doc)[3].selected, 0);
        EXPECT_EQ(tools.GroupCount(), 2);
        EXPECT_EQ(Checkpoints(), 0u);
        EXPECT_EQ(views.updates, 1);
        // The band as drawn is not put in order: right is the mouse's x, 130, even when the drag
        // began at 200.
        EXPECT_EQ(feedback.bands.back().right, 130);
    }
}

// A single node caught becomes the current node but no group, since a group starts at two; Rotate
// therefore stays disabled.
TEST_F(Tools, RubberBandAroundOneNodeLeavesNoGroupAndAroundNoneClearsTheMarks) {
    Lay({{100, 100}, {300, 300}});
    Drag(Tool::Select, {90, 90}, {}, {110, 110});
    EXPECT_EQ(Nodes(*doc)[0].selected, 1);
    EXPECT_EQ(doc->Current(), doc->First());
    EXPECT_EQ(tools.GroupCount(), 0);
    EXPECT_FALSE(ToolCommandRule(ToolCommand::Rotate, Tool::Select, tools.GroupCount(), 2).enabled);
    Drag(Tool::Select, {500, 500}, {}, {600, 600});
    EXPECT_EQ(Nodes(*doc)[0].selected, 0);
}

// The last move is (20, 30) from the press, and each node shifts by that much. The turn then takes
// 100 units to the right as 90 degrees about the centre (220, 130), so the node 100 to the left of
// it ends 100 above, at (220, 30). The tolerance of 1 leaves room for rounding.
TEST_F(Tools, GroupDragsAreOneEditEachAndUndoRestoresEveryMember) {
    Lay({{100, 100}, {200, 100}, {300, 100}});
    Drag(Tool::Select, {0, 0}, {}, {400, 400});
    ASSERT_EQ(tools.GroupCount(), 3);
    Begin();
    tools.SetTool(Tool::Translate);
    tools.Press({200, 100});
    EXPECT_EQ(tools.State(), ToolState::GroupDrag);
    tools.Move({210, 110});
    tools.Move({220, 130});
    EXPECT_EQ(feedback.groupMarkerDrawings, 2);
    tools.Release({999, 999});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{120, 130, 1}, {220, 130, 1}, {320, 130, 1}}));
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_EQ(views.updates, 1);
    Begin();
    Drag(Tool::Rotate, {0, 0}, {{100, 40}}, {100, 40});
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_EQ(views.updates, 1);
    EXPECT_NEAR(Nodes(*doc)[0].x, 220, 1);
    EXPECT_NEAR(Nodes(*doc)[0].y, 30, 1) << "a quarter turn clockwise on the screen";
    doc->Undo();
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{120, 130, 1}, {220, 130, 1}, {320, 130, 1}}));
}

// The centre is (200, 100), so doubling takes x 100 to 0 and x 300 to 400. Both nodes have the
// centre's y, which scaling leaves as it is.
TEST_F(Tools, ScaleByFiftyUnitsDoublesAndVerticalTravelChangesNothing) {
    Lay({{100, 100}, {300, 100}});
    doc->SelectAll();
    Drag(Tool::Scale, {500, 500}, {{520, 900}, {550, 0}}, {550, 0});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{0, 100, 1}, {400, 100, 1}}));
}

// The press is right on a node, which is not enough: these two tools act on the group record.
TEST_F(Tools, RotateOrScalePressWithoutAGroupDoesNothing) {
    Lay({{100, 100}, {300, 100}});
    for (Tool tool : {Tool::Rotate, Tool::Scale}) {
        Begin();
        Drag(tool, {100, 100}, {{200, 200}}, {200, 200});
        EXPECT_EQ(Checkpoints(), 0u);
        EXPECT_EQ(views.updates, 0);
        EXPECT_EQ(feedback.groupMarkerDrawings, 0);
    }
}

TEST_F(Tools, TabMovesTheMarkWithoutACheckpointAndDeleteCommits) {
    Lay({{100, 100}, {200, 100}, {300, 100}});
    NodeAt(*doc, 0)->selected = 1;
    Begin();
    tools.Key(ToolKey::Tab);
    EXPECT_EQ(Nodes(*doc)[1].selected, 1);
    EXPECT_EQ(Checkpoints(), 0u);
    EXPECT_EQ(views.editorRedraws, 1);
    tools.Key(ToolKey::Delete);
    EXPECT_EQ(doc->NodeCount(), 2);
    EXPECT_EQ(Checkpoints(), 1u);
    EXPECT_EQ(views.updates, 1);
}

TEST_F(Tools, TabAfterARubberBandLeavesTheRecordAndAnyMemberStartsTheGroupDrag) {
    Lay({{100, 100}, {100, 500}, {200, 100}, {300, 100}});
    Drag(Tool::Select, {0, 0}, {}, {350, 350});
    tools.Key(ToolKey::Tab); // the mark moves from N1 to N2; the record keeps N1, N3, N4
    ASSERT_EQ(tools.GroupCount(), 3);
    ASSERT_EQ(Nodes(*doc)[1].selected, 1);
    // The press is on N2, which is marked but not in the record. It starts a group drag all the
    // same: the three recorded nodes move by 10 and N2 stays.
    Drag(Tool::Translate, {100, 500}, {{110, 500}}, {110, 500});
    EXPECT_EQ(Nodes(*doc)[0].x, 110);
    EXPECT_EQ(Nodes(*doc)[1].x, 100) << "the newly marked node is no member";
    EXPECT_EQ(Nodes(*doc)[2].x, 210);
    EXPECT_EQ(Nodes(*doc)[3].x, 310);
}

// The mouse points are snapped, not the nodes: (102, 101) becomes (100, 100) and (117, 104)
// becomes (120, 100), so the group shifts by 20 and x 103 becomes 123.
TEST_F(Tools, GridSnapsGroupMovesToWholeStepsAndTheSnapMarkerFollowsOnlyWhenIdle) {
    Lay({{103, 100}, {203, 100}});
    doc->SelectAll();
    tools.SetGrid(true, 10);
    tools.Move({56, 44});
    EXPECT_EQ(feedback.snapMarkers, (std::vector<Point>{{60, 40}}));
    EXPECT_EQ(feedback.status, "X:60 ; Y:40");
    tools.SetTool(Tool::Translate);
    tools.Press({102, 101});
    tools.Move({117, 104});
    tools.Release({117, 104});
    EXPECT_EQ(feedback.snapMarkers.size(), 1u) << "no snap marker while captured";
    EXPECT_EQ(Nodes(*doc)[0].x, 123) << "off the grid by the same amount";
    EXPECT_EQ(Nodes(*doc)[1].x, 223);
}

// The drag window still points at the third node when two are left, so the first move finds an
// index that does not fit and reports case 2. The other four moves stay silent, and the release
// only ends the capture.
TEST_F(Tools, DeleteOfTheDraggedNodeShowsTheMismatchOnceAndTheReleaseMovesNothing) {
    Lay({{100, 100}, {200, 100}, {300, 100}});
    tools.SetTool(Tool::Translate);
    tools.Press({300, 100});
    ASSERT_EQ(tools.Window().index, 3);
    tools.Key(ToolKey::Delete);
    for (int i = 0; i < 5; ++i)
        tools.Move({310 + i, 120});
    EXPECT_EQ(prompt.Texts(),
              (std::vector<std::string>{"   Error in function disegnaspostnodo()!\nCase 2"}));
    EXPECT_TRUE(feedback.plans.empty());
    tools.Release({320, 120});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{100, 100, 0}, {200, 100, 0}}));
    EXPECT_FALSE(tools.Captured());
}

TEST_F(Tools, UndoRedoOrNewDuringADragEndItWithoutTouchingAFreedNode) {
    // The document is reused for each pair of tool and interruption, so it is emptied first. The
    // press falls on a selected node: Translate drags the group from there, while Select opens a
    // band.
    const auto start = [this](Tool tool) {
        doc->OnNewDocument();
        Lay({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
        doc->SelectAll();
        tools.SetTool(tool);
        tools.Press({200, 100});
        tools.Move({210, 120});
        ASSERT_TRUE(tools.Captured());
    };
    // Each of these replaces, frees or unmarks nodes that the drag may refer to, so the group
    // record has to be empty at once, before the next move or release can use it.
    const std::function<void()> interruptions[] = {
        [this] { doc->Undo(); },
        [this] {
            doc->Undo();
            doc->Redo();
        },
        [this] {
            doc->OnNewDocument();
            tools.OnInitialUpdate();
        },
        [this] { doc->DeselectAll(); },
        [this] { tools.Key(ToolKey::Delete); },
    };
    for (Tool tool : {Tool::Translate, Tool::Rotate, Tool::Scale, Tool::Select})
        for (const auto& interrupt : interruptions) {
            start(tool);
            const std::vector<NodeState> before = Nodes(*doc);
            interrupt();
            EXPECT_EQ(tools.GroupCount(), 0);
            const std::vector<NodeState> after = Nodes(*doc);
            const std::size_t depthAfter = doc->UndoDepth();
            tools.Move({250, 150});
            tools.Release({260, 160});
            EXPECT_FALSE(tools.Captured());
            // A rubber band may still select by area at its release, so the nodes are not compared
            // for it.
            if (tool != Tool::Select) {
                EXPECT_EQ(Nodes(*doc), after) << "nothing moves once the drag is cut short";
                EXPECT_EQ(doc->UndoDepth(), depthAfter);
            }
            EXPECT_TRUE(prompt.Texts().empty());
            (void)before;
        }
}

// Release goes by the tool set now, not by the one that took the press. Translate then moves the
// current node, set above to the last one.
TEST_F(Tools, EachHandlerActsOnTheToolOfItsOwnMessage) {
    Lay({{100, 100}, {200, 100}, {300, 100}});
    doc->SetCurrent(doc->Last());
    tools.SetTool(Tool::Select);
    tools.Press({190, 90});
    tools.SetTool(Tool::Translate);
    tools.Release({250, 250});
    EXPECT_EQ(Nodes(*doc)[2], (NodeState{250, 250, 0}))
        << "a rubber band ended as Translate moves the current node to the release point";
}

// The group is mirrored about its own middle: x 10 and 30 trade places about 20, then y 50 and 60
// about 55. The undo takes back the second mirror alone.
TEST_F(Tools, MirrorsNeedAGroupOfTwoAndAreOneUndoStep) {
    Lay({{10, 50}, {30, 60}});
    Begin();
    tools.XMirror();
    EXPECT_EQ(Checkpoints(), 0u);
    doc->SelectAll();
    tools.XMirror();
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{30, 50, 1}, {10, 60, 1}}));
    EXPECT_EQ(views.updates, 1);
    tools.YMirror();
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{30, 60, 1}, {10, 50, 1}}));
    doc->Undo();
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{30, 50, 1}, {10, 60, 1}}));
}

// Rotate, Scale and the mirrors need a group of two, and opening or closing needs three nodes.
// ticked is empty for commands that do not choose a tool; for the others it is true when their
// tool is the current one, whether enabled or not.
TEST(ToolCommandRule, EnablesAndTicksAsTheToolAndTheGroupAllow) {
    struct Case {
        ToolCommand command;
        Tool current;
        int group, nodes;
        bool enabled;
        std::optional<bool> ticked;
    } const cases[] = {
        {ToolCommand::Add, Tool::Add, 0, 0, true, true},
        {ToolCommand::Insert, Tool::Add, 0, 0, true, false},
        {ToolCommand::Select, Tool::Select, 0, 0, true, true},
        {ToolCommand::Translate, Tool::Translate, 5, 5, true, true},
        {ToolCommand::Rotate, Tool::Add, 1, 5, false, false},
        {ToolCommand::Rotate, Tool::Rotate, 2, 5, true, true},
        {ToolCommand::Scale, Tool::Scale, 0, 5, false, true}, // stays current when disabled
        {ToolCommand::XMirror, Tool::Add, 2, 5, true, std::nullopt},
        {ToolCommand::YMirror, Tool::Add, 1, 5, false, std::nullopt},
        {ToolCommand::OpenClose, Tool::Add, 0, 2, false, std::nullopt},
        {ToolCommand::OpenClose, Tool::Add, 0, 3, true, std::nullopt},
        {ToolCommand::SelectAll, Tool::Add, 0, 0, true, std::nullopt},
        {ToolCommand::SelectNone, Tool::Add, 0, 0, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const ToolCommandState state = ToolCommandRule(c.command, c.current, c.group, c.nodes);
        EXPECT_EQ(state.enabled, c.enabled) << static_cast<int>(c.command);
        EXPECT_EQ(state.ticked, c.ticked) << static_cast<int>(c.command);
    }
}

} // namespace
