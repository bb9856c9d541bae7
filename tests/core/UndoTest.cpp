// Undo and redo over whole-document snapshots.
#include "DocFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class Undo : public ::testing::Test, protected DocFixture {};

std::vector<int> Xs(const CVorlanEditorDoc& doc) {
    std::vector<int> xs;
    for (const NodeState& node : Nodes(doc))
        xs.push_back(node.x);
    return xs;
}

TEST_F(Undo, BothAreDisabledAfterStartUp) {
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->CanRedo());
    EXPECT_FALSE(doc->Undo());
    EXPECT_FALSE(doc->Redo());
}

TEST_F(Undo, FourLevelsBackAfterFiveChanges) {
    Lay({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(doc->Undo()) << i;
    EXPECT_EQ(Xs(*doc), std::vector<int>{1});
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(doc->UndoDepth() + doc->RedoDepth(), 5u);
}

TEST_F(Undo, ANewChangeDropsTheRedoStates) {
    Lay({{1, 0}, {2, 0}, {3, 0}});
    doc->Undo();
    doc->Undo();
    EXPECT_TRUE(doc->CanRedo());
    doc->AddNode({9, 0});
    EXPECT_FALSE(doc->CanRedo());
    EXPECT_EQ(Xs(*doc), (std::vector<int>{1, 9}));
    doc->Undo();
    EXPECT_EQ(Xs(*doc), std::vector<int>{1});
}

TEST_F(Undo, RedoReturnsExactlyToTheStateBeforeUndoMarksIncluded) {
    Lay({{1, 1}, {2, 2}, {3, 3}});
    Select({0, 2});
    doc->ToggleOpenClose();
    const auto closed = Nodes(*doc);
    doc->Undo();
    EXPECT_FALSE(doc->IsClosed());
    doc->Redo();
    EXPECT_TRUE(doc->IsClosed());
    EXPECT_EQ(Nodes(*doc), closed);
    EXPECT_EQ(doc->Current(), nullptr);
}

TEST_F(Undo, SettingsAreNotUndoSteps) {
    Lay({{1, 0}, {2, 0}});
    doc->solidSettings.sections = 12;
    doc->solidSettings.steps = 7;
    doc->Undo();
    EXPECT_EQ(Xs(*doc), std::vector<int>{1});
    EXPECT_EQ(doc->solidSettings.sections, 12);
    EXPECT_EQ(doc->solidSettings.steps, 7);
}

TEST_F(Undo, NewAndOpenKeepTheHistory) {
    Lay({{1, 0}, {2, 0}});
    doc->OnNewDocument();
    EXPECT_TRUE(doc->CanUndo());
    doc->Undo();
    EXPECT_EQ(Xs(*doc), (std::vector<int>{1, 2}));
    EXPECT_FALSE(doc->IsModified()) << "a restore leaves the modified flag alone";

    const auto path = std::filesystem::temp_directory_path() / "vorlan-undo-open.vor";
    {
        DocFixture other;
        other.Lay({{7, 7}, {8, 8}, {9, 9}});
        ASSERT_TRUE(other.doc->OnSaveDocument(path.string()));
    }
    auto fresh = NewDoc();
    ASSERT_TRUE(fresh->OnOpenDocument(path.string()));
    std::filesystem::remove(path);
    EXPECT_FALSE(fresh->IsModified());
    ASSERT_TRUE(fresh->CanUndo());
    fresh->Undo();
    EXPECT_EQ(fresh->NodeCount(), 0) << "start-up then Open: Undo brings back the empty curve";
    EXPECT_FALSE(fresh->IsModified());
}

TEST_F(Undo, EachChangeTakesExactlyOneCheckpoint) {
    doc->AddNode({1, 1});
    EXPECT_EQ(doc->UndoDepth(), 2u);
    Select({0});
    doc->SelectNextNode();
    doc->SelectInRect({0, 0, 5, 5});
    EXPECT_EQ(doc->UndoDepth(), 2u) << "selection alone is no undo step";
    doc->SetCurrent(doc->First());
    doc->MoveCurrentNode({4, 4});
    doc->CommitEdit();
    EXPECT_EQ(doc->UndoDepth(), 4u);
}

} // namespace
