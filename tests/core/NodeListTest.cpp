// The document's node operations and the invariants of its chain.
#include "DocFixture.h"
#include "core/model/Rect.h"

#include <gtest/gtest.h>

namespace {

// Node operations on the document (add, insert, select, delete, open and close) are run on short
// curves, and the outcome is compared as x, y and selected mark. The fixture brings in DocFixture,
// so tests use its doc, Lay and Select directly, and two table tests put a new document in doc for
// each case. ExpectChainConsistent walks the links after operations that change them. The last
// test attaches RecordingViews to see which notifications the document sends, and in what order.
class NodeList : public ::testing::Test, protected DocFixture {};

// Walks from First along next, checking every back link on the way, so a break in either direction
// shows. For an empty curve the loop does not run and previous stays null, which requires Last to
// be null and the count 0.
void ExpectChainConsistent(const CVorlanEditorDoc& doc) {
    int length = 0;
    const CNode* previous = nullptr;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next) {
        EXPECT_EQ(node->previous, previous);
        previous = node;
        ++length;
    }
    EXPECT_EQ(previous, doc.Last());
    EXPECT_EQ(length, doc.NodeCount());
    // Reads as: a closed curve has at least three nodes.
    EXPECT_TRUE(!doc.IsClosed() || doc.NodeCount() >= 3);
}

TEST_F(NodeList, AddNodeToAnEmptyCurveMakesTheOnlyNode) {
    doc->AddNode({5, 6});
    EXPECT_EQ(doc->NodeCount(), 1);
    EXPECT_EQ(doc->First(), doc->Last());
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{5, 6, 0}}));
    EXPECT_TRUE(doc->IsModified());
    ExpectChainConsistent(*doc);
}

TEST_F(NodeList, NegativeCoordinatesAreClampedForAddInsertAndMove) {
    doc->AddNode({-5, 7});
    doc->SetCurrent(doc->First());
    doc->InsertNode({3, -9});
    // InsertNode has made the new node current, so the older one, clamped from (-5, 7) to (0, 7),
    // must be picked again before the move takes it to (0, 0).
    doc->SetCurrent(doc->Last());
    doc->MoveCurrentNode({-1, -1});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{3, 0, 0}, {0, 0, 0}}));
}

TEST_F(NodeList, InsertNodeGoesBeforeTheCurrentNodeAndBecomesCurrent) {
    Lay({{1, 1}, {2, 2}, {3, 3}});
    doc->SetCurrent(doc->First());
    doc->InsertNode({9, 9});
    EXPECT_EQ(doc->First()->x, 9);
    EXPECT_EQ(doc->Current(), doc->First());

    // Inserting before the last node must leave that node last: (8, 8) lands between (2, 2) and
    // (3, 3).
    doc->SetCurrent(doc->Last());
    doc->InsertNode({8, 8});
    EXPECT_EQ(Nodes(*doc),
              (std::vector<NodeState>{{9, 9, 0}, {1, 1, 0}, {2, 2, 0}, {8, 8, 0}, {3, 3, 0}}));
    ExpectChainConsistent(*doc);
}

TEST_F(NodeList, InsertIntoAnEmptyCurveAppendsAndMakesItCurrent) {
    doc->InsertNode({4, 4});
    EXPECT_EQ(doc->NodeCount(), 1);
    EXPECT_EQ(doc->Current(), doc->First());
}

TEST_F(NodeList, SelectInRectNormalisesAndExcludesTheRightAndBottomEdges) {
    Lay({{10, 10}, {20, 20}, {30, 30}, {20, 10}});
    // The second rectangle is the first with its corners swapped. Both take (10, 10) and (20, 10),
    // which lie on the left or top edge, and leave out (30, 30), the right and bottom corner.
    for (const Rect rect : {Rect{10, 10, 30, 30}, Rect{30, 30, 10, 10}}) {
        EXPECT_EQ(doc->SelectInRect(rect), 3);
        EXPECT_EQ(Nodes(*doc),
                  (std::vector<NodeState>{{10, 10, 1}, {20, 20, 1}, {30, 30, 0}, {20, 10, 1}}));
        EXPECT_EQ(doc->Current(), doc->Last()) << "the last node inside becomes current";
    }
}

// Only the first mark moves. With nodes 1 and 3 marked, the mark on 1 goes to 2 and 3 keeps its
// own; a mark on the last node wraps round to node 0; with no marks nothing changes.
TEST_F(NodeList, SelectNextNodeMovesTheFirstMarkCircularly) {
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{0, 1, 0, 1, 0}, {0, 0, 1, 1, 0}},
        {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    Lay({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    for (const Case& c : cases) {
        // The curve is laid once, so each case overwrites all five marks left by the case before.
        for (int i = 0; i < 5; ++i)
            NodeAt(*doc, i)->selected = c.before[static_cast<size_t>(i)];
        doc->SelectNextNode();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(NodeAt(*doc, i)->selected, c.after[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(NodeList, SelectNextNodeOnAnEmptyCurveDoesNothing) {
    doc->SelectNextNode();
    EXPECT_EQ(doc->NodeCount(), 0);
}

TEST_F(NodeList, SelectCurrentNodeClearsOthersUnlessKept) {
    Lay({{1, 1}, {2, 2}, {3, 3}});
    Select({0});
    doc->SetCurrent(NodeAt(*doc, 2));
    doc->SelectCurrentNode(true);
    EXPECT_EQ(Nodes(*doc)[0].selected, 1);
    // Nodes 0 and 2 are both marked by now, so selecting node 1 without keeping has two marks to
    // clear.
    doc->SetCurrent(NodeAt(*doc, 1));
    doc->SelectCurrentNode(false);
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{1, 1, 0}, {2, 2, 1}, {3, 3, 0}}));
}

TEST_F(NodeList, DeleteSelectedNodesRemovesEverySelectedNode) {
    struct Case {
        std::vector<int> selected;
        std::vector<int> remainingX;
    };
    // The cases delete a run at the head, a run at the tail, alternate nodes and the whole curve,
    // so First, Last and the inner links each have to be mended.
    const Case cases[] = {
        {{0, 1}, {3, 4, 5}},
        {{3, 4}, {1, 2, 3}},
        {{0, 2, 4}, {2, 4}},
        {{0, 1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        doc = NewDoc();
        Lay({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
        for (int index : c.selected)
            NodeAt(*doc, index)->selected = 1;
        doc->DeleteSelectedNodes();
        std::vector<int> xs;
        for (const NodeState& node : Nodes(*doc))
            xs.push_back(node.x);
        EXPECT_EQ(xs, c.remainingX);
        ExpectChainConsistent(*doc);
    }
    // This is still the last case's document, the one that lost all its nodes.
    EXPECT_FALSE(doc->IsClosed());
    EXPECT_EQ(doc->First(), nullptr);
}

TEST_F(NodeList, DeletingTheCurrentNodeLeavesNoCurrentNode) {
    Lay({{1, 1}, {2, 2}, {3, 3}});
    doc->SetCurrent(NodeAt(*doc, 1));
    Select({1});
    doc->DeleteSelectedNodes();
    // A current node that outlived its deletion would point at a removed node; with none, the move
    // below has to do nothing.
    EXPECT_EQ(doc->Current(), nullptr);
    doc->MoveCurrentNode({50, 50});
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{1, 1, 0}, {3, 3, 0}}));
}

// One node is deleted from each curve: four leave three, enough to stay closed, while three leave
// two and the curve opens.
TEST_F(NodeList, DeletingFromAClosedCurveKeepsItClosedOnlyWithThreeNodesLeft) {
    for (const auto& [size, closedAfter] : {std::pair{4, true}, std::pair{3, false}}) {
        doc = NewDoc();
        for (int i = 0; i < size; ++i)
            doc->AddNode({i * 10, i * 20});
        doc->ToggleOpenClose();
        ASSERT_TRUE(doc->IsClosed());
        Select({0});
        doc->DeleteSelectedNodes();
        EXPECT_EQ(doc->IsClosed(), closedAfter) << size;
    }
}

TEST_F(NodeList, OpenCloseNeedsThreeNodesToClose) {
    Lay({{1, 1}, {2, 2}});
    // Taken after the nodes are laid, so that only a checkpoint from the refused toggle could
    // change it.
    const size_t depth = doc->UndoDepth();
    doc->ToggleOpenClose();
    EXPECT_FALSE(doc->IsClosed());
    EXPECT_EQ(doc->UndoDepth(), depth) << "refusing to close takes no checkpoint";
    doc->AddNode({3, 3});
    doc->ToggleOpenClose();
    EXPECT_TRUE(doc->IsClosed());
    doc->ToggleOpenClose();
    EXPECT_FALSE(doc->IsClosed());
}

// Each notification adds its word and a space to one string, so a single comparison checks which
// calls came, how often and in what order.
struct RecordingViews : DocumentViews {
    void RedrawEditor() override { calls += "redraw-editor "; }
    void UpdateAllViews() override { calls += "update "; }
    void DiscardGroupRecord() override { calls += "discard "; }
    void BuildGroupRecordFromAll(int count) override {
        calls += "build:" + std::to_string(count) + " ";
    }
    void ResetPreviewSolid() override { calls += "lathe "; }
    std::string calls;
};

TEST_F(NodeList, OperationsReachTheViews) {
    RecordingViews views;
    doc->SetViews(&views);
    Lay({{1, 1}, {2, 2}});
    doc->SelectAll();
    EXPECT_EQ(Nodes(*doc), (std::vector<NodeState>{{1, 1, 1}, {2, 2, 1}}));
    doc->DeselectAll();
    // Nothing is selected any more, so this runs the deletion with no node to remove.
    doc->DeleteSelectedNodes();
    doc->OnNewDocument();
    EXPECT_EQ(views.calls,
              "update update build:2 redraw-editor discard redraw-editor discard update lathe ");
    // The recorder is local to this test while the document belongs to the fixture and outlives
    // it, so it has to be detached before it goes out of scope.
    doc->SetViews(nullptr);
}

} // namespace
