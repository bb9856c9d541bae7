// Undo and redo over whole-document snapshots, one history per document, as deep as the
// setting says.
#include "DocFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class Undo : public ::testing::Test, protected DocFixture {};

// Stream buffer iterators read raw bytes without skipping whitespace. A file that cannot be opened
// yields an empty vector, not an error.
std::vector<unsigned char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The tests give their nodes distinct x values, so this list is enough to tell which state is
// shown.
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

// Five additions to the empty document make six states, of which five are kept, so the empty one
// is gone. Four undos therefore end at {1}. The depths sum to 5 because the undo depth counts the
// state shown.
TEST_F(Undo, FourLevelsBackAfterFiveChanges) {
    Lay({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(doc->Undo()) << i;
    EXPECT_EQ(Xs(*doc), std::vector<int>{1});
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(doc->UndoDepth() + doc->RedoDepth(), 5u);
}

// Two undos lead back to {1} with two states to redo. Adding 9 must discard both, and the next
// Undo returns to {1}, not to a state containing 2.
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
    // Captured after the marks are set and the curve is closed, so the comparison after Redo
    // covers the marks as well as the positions.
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
    // If the settings had made checkpoints, this Undo would take back one of them and leave both
    // nodes in place.
    doc->Undo();
    EXPECT_EQ(Xs(*doc), std::vector<int>{1});
    EXPECT_EQ(doc->solidSettings.sections, 12);
    EXPECT_EQ(doc->solidSettings.steps, 7);
}

// Each document has a history of its own: whatever came before New, Open or a recovery can
// never be restored into the new document, and so never saved over its file.
TEST_F(Undo, NewOpenAndARecoveryEachStartAHistoryOfTheirOwn) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vorlan-undo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string a = (dir / "a.vor").string();
    const std::string b = (dir / "b.vor").string();
    {
        // A separate fixture writes both files, so none of its edits enter the history of the
        // document under test.
        DocFixture other;
        other.Lay({{1, 1}, {2, 2}});
        ASSERT_TRUE(other.doc->OnSaveDocument(a));
        other.SetCurve({{7, 7}, {8, 8}, {9, 9}});
        ASSERT_TRUE(other.doc->OnSaveDocument(b));
    }
    const std::vector<unsigned char> bBytes = FileBytes(b);
    struct Case {
        const char* name;
        std::function<bool(CVorlanEditorDoc&)> replace;
        std::vector<int> xs;
        bool modified;
    };
    // The lambdas hold b and bBytes by reference; both outlive the table. Only the recovery is
    // expected to leave the document modified.
    const Case cases[] = {
        {"New", [](CVorlanEditorDoc& d) { return d.OnNewDocument(); }, {}, false},
        {"Open", [&b](CVorlanEditorDoc& d) { return d.OnOpenDocument(b); }, {7, 8, 9}, false},
        {"a recovery",
         [&b, &bBytes](CVorlanEditorDoc& d) { return d.OnRecoverDocument(bBytes, b); },
         {7, 8, 9},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->OnOpenDocument(a));
        // Two additions and one undo leave a state on each side, so a leftover in either direction
        // would show after the replacement.
        doc->AddNode({3, 3});
        doc->AddNode({4, 4});
        doc->Undo();
        ASSERT_TRUE(doc->CanUndo() && doc->CanRedo());
        // With the flag cleared first, the value checked below comes from the replacement and not
        // from these edits.
        doc->SetModifiedFlag(false);
        ASSERT_TRUE(c.replace(*doc));
        EXPECT_FALSE(doc->CanUndo());
        EXPECT_FALSE(doc->CanRedo());
        EXPECT_FALSE(doc->Undo());
        EXPECT_FALSE(doc->Redo());
        EXPECT_EQ(Xs(*doc), c.xs) << "Undo and Redo did nothing";
        EXPECT_EQ(doc->IsModified(), c.modified);
        // A document without a path has no file to save to, so this check is skipped for it.
        if (!doc->PathName().empty()) {
            ASSERT_TRUE(doc->OnSaveDocument(doc->PathName()));
            EXPECT_EQ(FileBytes(b), bBytes) << "Save wrote b's own curve";
        }
        // The new document's own changes are undone as before.
        doc->AddNode({5, 5});
        // One undo must return to the replaced content and stop there: that content is the oldest
        // state of the new history.
        EXPECT_TRUE(doc->Undo());
        EXPECT_EQ(Xs(*doc), c.xs);
        EXPECT_FALSE(doc->CanUndo());
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Undo, TheDepthIsASettingAndChangingItBoundsTheNextCheckpoints) {
    for (const int levels : {1, 4, 10, 1000}) {
        SCOPED_TRACE(levels);
        auto d = NewDoc();
        d->SetLevels(levels);
        // This makes levels + 2 changes, one more than needed to push out the empty state. With 4
        // levels, 6 changes make 7 states and 5 are kept, the oldest holding two nodes.
        for (int i = 0; i <= levels + 1; ++i)
            d->AddNode({i, 0});
        int undone = 0;
        while (d->Undo())
            ++undone;
        EXPECT_EQ(undone, levels);
        EXPECT_EQ(d->NodeCount(), 2) << "back to the state after the second change";
        EXPECT_EQ(d->UndoDepth() + d->RedoDepth(), static_cast<std::size_t>(levels) + 1);
    }

    doc->SetLevels(10);
    Lay({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    doc->Undo();
    doc->Undo();
    // Fewer levels drop the oldest states first and keep those nearest the one shown.
    doc->SetLevels(3);
    EXPECT_EQ(doc->UndoDepth(), 2u);
    EXPECT_EQ(doc->RedoDepth(), 2u);
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(Xs(*doc), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(doc->CanUndo());
    while (doc->Redo()) {
    }
    EXPECT_EQ(Xs(*doc), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // One level keeps two states, {1, ..., 5} and the one shown, so a second Undo fails.
    doc->SetLevels(1);
    EXPECT_EQ(doc->UndoDepth() + doc->RedoDepth(), 2u);
    EXPECT_TRUE(doc->Undo());
    EXPECT_FALSE(doc->Undo());
    EXPECT_EQ(Xs(*doc), (std::vector<int>{1, 2, 3, 4, 5}));
    // More levels only let the history grow from here.
    doc->SetLevels(5);
    Lay({{7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}});
    // Five levels plus the state shown make six, which the six additions fill.
    EXPECT_EQ(doc->UndoDepth(), 6u);
}

TEST_F(Undo, EachChangeTakesExactlyOneCheckpoint) {
    doc->AddNode({1, 1});
    // The depth is 2 after one change because the state at start-up counts too.
    EXPECT_EQ(doc->UndoDepth(), 2u);
    Select({0});
    doc->SelectNextNode();
    doc->SelectInRect({0, 0, 5, 5});
    EXPECT_EQ(doc->UndoDepth(), 2u) << "selection alone is no undo step";
    doc->SetCurrent(doc->First());
    doc->MoveCurrentNode({4, 4});
    doc->CommitEdit();
    // The move and the commit each add one to the depth of 2; setting the current node adds
    // nothing.
    EXPECT_EQ(doc->UndoDepth(), 4u);
}

} // namespace
