// The curve a drag would leave at its release, as the document shows it to its observers
// before the release: it equals the release's curve, and the document, its modified flag and
// its history stay as they were until then.
#include "ToolsFixture.h"
#include "core/doc/DocumentObserver.h"

#include <gtest/gtest.h>

namespace {

// Follows a drag from the observer's side. While the mouse moves, the document offers a curve to
// show without changing its own, and announces each step through OnCurveDragged; a call with no
// curve to fetch means that the showing has ended. DragWatcher sorts the calls into curves shown
// and ends counted, and the tests compare the last curve shown with the one the release leaves. It
// registers in its constructor and unregisters in its destructor, so it must be declared after the
// document it watches.
struct DragWatcher : DocumentObserver {
    explicit DragWatcher(CVorlanEditorDoc& watched) : doc(watched) { doc.AddObserver(*this); }
    ~DragWatcher() override { doc.RemoveObserver(*this); }
    void OnDocumentChanged(const DocumentChange&) override { ++changes; }
    void OnCurveDragged() override {
        Curve curve;
        if (doc.DraggedCurveValue(curve))
            shown.push_back(curve);
        else
            ++ends;
    }

    CVorlanEditorDoc& doc;
    std::vector<Curve> shown;
    int changes = 0;
    int ends = 0;
};

struct DragCase {
    const char* name;
    Tool tool;
    bool group;
    Point from;
    std::vector<Point> moves;
};

TEST(DraggedCurve, EachMoveShowsTheReleaseCurveAndTheDocumentWaitsForTheRelease) {
    // The move to x -40 goes below zero, where the shown curve has to treat the point just as the
    // release does. Turning and scaling start at (500, 500), where no node lies.
    const DragCase cases[] = {
        {"one node", Tool::Translate, false, {200, 150}, {{210, 160}, {-40, 170}}},
        {"group moved", Tool::Translate, true, {200, 150}, {{220, 150}, {250, 120}}},
        {"group turned", Tool::Rotate, true, {500, 500}, {{530, 500}, {577, 510}}},
        {"group scaled", Tool::Scale, true, {500, 500}, {{480, 500}, {430, 500}}},
    };
    for (const DragCase& c : cases) {
        ToolsFixture f;
        f.SetCurve({{100, 100}, {200, 150}, {300, 100}, {400, 150}, {500, 100}}, true);
        if (c.group) {
            f.doc->SelectAll();
            f.tools.BuildGroupRecord();
        }
        DragWatcher watcher(*f.doc);
        f.tools.SetTool(c.tool);
        f.tools.Press(c.from);
        // The press may mark the node it hits; the drag changes nothing more.
        const Curve before = f.doc->CurveValue();
        const std::uint64_t revision = f.doc->Revision();
        const bool couldUndo = f.doc->CanUndo();
        const int changesAfterPress = watcher.changes;
        for (const Point m : c.moves)
            f.tools.Move(m);
        // One curve for each move; the calls to back() below also need the list not to be empty.
        ASSERT_EQ(watcher.shown.size(), c.moves.size()) << c.name;
        EXPECT_EQ(f.doc->CurveValue(), before) << c.name;
        EXPECT_EQ(f.doc->Revision(), revision) << c.name;
        EXPECT_FALSE(f.doc->IsModified()) << c.name;
        EXPECT_EQ(f.doc->CanUndo(), couldUndo) << c.name;
        EXPECT_EQ(watcher.changes, changesAfterPress) << c.name;
        // Without this check, a drag that does nothing would pass the comparisons around it.
        EXPECT_NE(watcher.shown.back(), before) << c.name;

        // Released where the last move went, because a single node goes to the release point and
        // the two curves could differ otherwise.
        f.tools.Release(c.moves.back());
        EXPECT_EQ(watcher.ends, 1) << c.name;
        EXPECT_FALSE(f.doc->ShowsDraggedCurve()) << c.name;
        EXPECT_EQ(f.doc->CurveValue(), watcher.shown.back()) << c.name;
        EXPECT_TRUE(f.doc->IsModified()) << c.name;
    }
}

TEST(DraggedCurve, IsNotShownWhenSwitchedOffNorForTheRubberBand) {
    ToolsFixture f;
    f.SetCurve({{100, 100}, {200, 150}, {300, 100}, {400, 150}});
    DragWatcher watcher(*f.doc);
    f.Drag(Tool::Select, {50, 50}, {{250, 250}}, {260, 260});
    // The band took in (100, 100) and (200, 150). Marks and record are cleared so that the next
    // press drags one node: a group would follow the last move to 210, not the release to 220.
    f.doc->DeselectAll();
    f.tools.DiscardGroupRecord();
    f.tools.SetShowDraggedCurve(false);
    f.Drag(Tool::Translate, {200, 150}, {{210, 160}}, {220, 170});
    EXPECT_TRUE(watcher.shown.empty());
    // No end is announced for a drag that was never shown.
    EXPECT_EQ(watcher.ends, 0);
    EXPECT_EQ(NodeAt(*f.doc, 1)->x, 220) << "the release is as before";
}

// Undo during a drag frees the nodes the drag holds: the drag shown ends with them.
TEST(DraggedCurve, EndsWhenTheChainIsReplacedAndWhenTheToolsGo) {
    ToolsFixture f;
    f.Lay({{100, 100}, {200, 150}, {300, 100}, {400, 150}});
    DragWatcher watcher(*f.doc);
    f.tools.SetTool(Tool::Translate);
    f.tools.Press({400, 150});
    f.tools.Move({420, 170});
    ASSERT_TRUE(f.doc->ShowsDraggedCurve());
    f.doc->Undo();
    EXPECT_FALSE(f.doc->ShowsDraggedCurve());
    EXPECT_EQ(watcher.ends, 1);
    f.tools.Move({430, 180});
    EXPECT_EQ(watcher.shown.size(), 1u) << "a spent drag shows nothing more";
    f.tools.Release({430, 180});

    {
        RecordingFeedback feedback;
        // A second set of tools on the same document, with its drag left unreleased. Leaving the
        // scope has to take the shown curve back, since the document lives on.
        EditorTools other(*f.doc, feedback, f.prompt);
        other.SetTool(Tool::Translate);
        other.Press({300, 100});
        other.Move({310, 120});
        ASSERT_TRUE(f.doc->ShowsDraggedCurve());
    }
    EXPECT_FALSE(f.doc->ShowsDraggedCurve());
}

} // namespace
