// The mouse tools through the real window: drags for each tool (one commit, one undo step,
// the preview rebuilt once at the release), the raster-operation feedback leaving no trace,
// the tool commands' states, the scroll bars, the editor's keys, and the zoom: clicks, hits
// and snapping at several scales, the wheel, the middle-button pan and Fit Curve.
#include "GuiSession.h"
#include "core/editor/EditorSettings.h"
#include "core/model/Point.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/preview/GLView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Command = CommandId;
using Scale = EditorViewport::Scale;

// Plays mouse, wheel and key input into the editor pane and compares node positions, grabbed
// pictures, status texts and the preview's build counters. A test usually calls Build for a fresh
// curve, Use to choose a tool, then Press, MoveTo and a release, or Drag for all three, and reads
// the result through Points and Picture. The member held tells MoveTo whether to report the left
// button as down, so a test sets it after the press and clears it at the release. Settle lets
// pending work finish before results are read.
std::string Name(Scale scale) {
    return std::to_string(scale.pixels) + "/" + std::to_string(scale.units);
}

class EditorToolsWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.StartFresh(1100, 800)); }
    CVorlanEditorView* View() const { return session.Frame()->Editor(); }
    QWidget* Surface() const { return View()->viewport(); }
    // The new document comes first, since it empties the curve; the given points are then put in
    // whole. An empty list leaves a document without nodes.
    void Build(const std::vector<Point>& points) {
        session.Doc().OnNewDocument();
        session.Frame()->OnInitialUpdate();
        session.Doc().ReplaceCurve(CurveOf(points));
        GuiSession::Settle();
    }
    // The states are refreshed first because trigger does nothing on a disabled action. A tool
    // that is not available therefore leaves the previous one in place without any error.
    void Use(Command tool) {
        session.Frame()->RefreshCommands();
        session.Frame()->Action(tool)->trigger();
        GuiSession::Settle();
    }
    void Press(QPoint at) { QTest::mousePress(Surface(), Qt::LeftButton, {}, at); }
    void MoveTo(QPoint at) {
        // In a move event the button argument is NoButton, and the set of buttons held is passed
        // separately. Without that set, a tool could not tell a drag from a plain move.
        QMouseEvent move(QEvent::MouseMove, at, Surface()->mapToGlobal(at), Qt::NoButton,
                         held ? Qt::LeftButton : Qt::NoButton, {});
        QCoreApplication::sendEvent(Surface(), &move);
    }
    // The release point gets no move of its own; a caller who wants one there repeats it as the
    // last of the moves.
    void Drag(QPoint from, std::initializer_list<QPoint> moves, QPoint to) {
        Press(from);
        held = true;
        for (QPoint m : moves)
            MoveTo(m);
        held = false;
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, to);
        GuiSession::Settle();
    }
    // Follows the curve's own order, so a comparison also shows where a node was inserted.
    std::vector<Point> Points() const {
        std::vector<Point> points;
        for (const CNode* n = session.Doc().First(); n != nullptr; n = n->next)
            points.push_back({n->x, n->y});
        return points;
    }
    QImage Picture() const {
        GuiSession::Settle();
        // A deep copy, so later drawing on the surface cannot change a picture kept for
        // comparison.
        return View()->Surface().copy();
    }
    const EditorViewport& Shown() const { return View()->Viewport(); }
    // Where the picture draws the point.
    QPoint ScreenOf(Point curve) const {
        const ScreenPoint at = Shown().ToScreenMiddle(curve);
        return {at.x, at.y};
    }
    // From Actual Size through the zoom commands, then scrolled so `curve` shows at `pixel`
    // as far as the scroll bars go.
    void ZoomTo(Scale scale, Point curve, QPoint pixel) {
        // Starting from scale 1, at most one of the two loops runs: 16/1 zooms in until the factor
        // is 16, 1/8 zooms out until it is 0.125. The scale has to be one that the commands reach,
        // or a loop would not end.
        Use(Command::ActualSize);
        const auto factor = [this] { return Shown().GetScale().Factor(); };
        while (factor() < scale.Factor())
            Use(Command::ZoomIn);
        while (factor() > scale.Factor())
            Use(Command::ZoomOut);
        // A larger scroll value moves the picture left and up, so the distance is added: a point
        // shown at x 492 and wanted at 300 needs 192 more.
        const QPoint move = ScreenOf(curve) - pixel;
        View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->value() + move.x());
        View()->verticalScrollBar()->setValue(View()->verticalScrollBar()->value() + move.y());
        GuiSession::Settle();
    }
    void Pan(QPoint from, QPoint to) {
        QTest::mousePress(Surface(), Qt::MiddleButton, {}, from);
        // Built here and not by MoveTo, which can report just the left button.
        QMouseEvent move(QEvent::MouseMove, to, Surface()->mapToGlobal(to), Qt::NoButton,
                         Qt::MiddleButton, {});
        QCoreApplication::sendEvent(Surface(), &move);
        QTest::mouseRelease(Surface(), Qt::MiddleButton, {}, to);
        GuiSession::Settle();
    }

    GuiSession session;
    bool held = false;
};

// The same drags with the drag's solid on and off: on, the 3D pane's pixels follow the moves
// while the document, its modified flag and its history wait for the release; the release
// leaves the same curve and the same picture either way.
TEST_F(EditorToolsWindow, ThePreviewFollowsADragBeforeItsReleaseAndTheReleaseIsAsWithout) {
    const struct Case {
        Command tool;
        bool group;
        QPoint from, move, to;
    } cases[] = {
        {Command::ToolTranslate, false, {300, 100}, {320, 230}, {330, 340}},
        {Command::ToolTranslate, true, {300, 100}, {320, 130}, {330, 140}},
        {Command::ToolRotate, true, {500, 500}, {550, 510}, {600, 500}},
        {Command::ToolScale, true, {500, 500}, {510, 560}, {525, 500}},
    };
    CGLView* pane = session.Frame()->PreviewPane();
    for (const Case& c : cases) {
        std::vector<Point> released[2];
        QImage shown[2];
        // The flag is also the index into both arrays: 1 holds the result with the drag's solid, 0
        // the one without.
        for (const bool live : {true, false}) {
            EditorSettings settings = View()->Settings();
            settings.dragPreview = live ? 1 : 0;
            View()->SetSettings(settings);
            Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}, {500, 100}});
            if (c.group)
                session.Frame()->Action(Command::SelectAll)->trigger();
            Use(c.tool);
            // Building the curve may have set the flag, so it is cleared; whether an undo step
            // already exists is noted, not assumed.
            session.Doc().SetModifiedFlag(false);
            const bool couldUndo = session.Doc().CanUndo();
            const QImage before = pane->GrabFramebuffer();
            const int builds = pane->DragBuilds();
            Press(c.from);
            const std::vector<Point> pressed = Points();
            held = true;
            MoveTo(c.move);
            MoveTo(c.to);
            if (live) {
                // The drag's solid may be built after the move event has returned, so this keeps
                // the event loop running until the counter grows. The exact number is left open,
                // as two moves need not give two builds.
                QTRY_VERIFY(pane->DragBuilds() > builds);
                EXPECT_NE(pane->GrabFramebuffer(), before);
            } else {
                // Gives a build that was wrongly queued the chance to run before its absence is
                // checked.
                GuiSession::Settle();
                EXPECT_EQ(pane->DragBuilds(), builds);
                EXPECT_EQ(pane->GrabFramebuffer(), before);
            }
            // The button is still down here, so the document has to be as it was just after the
            // press.
            EXPECT_EQ(Points(), pressed);
            EXPECT_FALSE(session.Doc().IsModified());
            EXPECT_EQ(session.Doc().CanUndo(), couldUndo);
            held = false;
            QTest::mouseRelease(Surface(), Qt::LeftButton, {}, c.to);
            GuiSession::Settle();
            released[live] = Points();
            shown[live] = pane->GrabFramebuffer();
        }
        EXPECT_EQ(released[true], released[false]);
        EXPECT_EQ(shown[true], shown[false]);
    }
}

TEST_F(EditorToolsWindow, AddClicksPlaceNodesAndAClosedCurveRefusesWithTheStatusText) {
    Build({});
    for (QPoint p : {QPoint(100, 100), QPoint(200, 150), QPoint(300, 100)})
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, p);
    GuiSession::Settle();
    // At scale 1 and without scrolling, a pixel and a curve point have the same coordinates.
    EXPECT_EQ(Points(), (std::vector<Point>{{100, 100}, {200, 150}, {300, 100}}));
    session.Frame()->Action(Command::OpenClose)->trigger();
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(400, 400));
    GuiSession::Settle();
    EXPECT_EQ(session.Doc().NodeCount(), 3);
    EXPECT_EQ(session.Frame()->StatusTexts()[0],
              "You can't create new isolated points. Use Insert to add points to a closed spline!");
    // The next move replaces the refusal with the coordinates, so the message does not stay.
    MoveTo({42, 43});
    EXPECT_EQ(session.Frame()->StatusTexts()[0], "X:42 ; Y:43");
}

TEST_F(EditorToolsWindow, EveryDragIsOneCommitOneUndoStepAndOnePreviewRebuildAtTheRelease) {
    struct Case {
        Command tool;
        bool group;
        QPoint from, move, to;
    } const cases[] = {
        {Command::ToolTranslate, false, {300, 100}, {320, 130}, {330, 140}},
        {Command::ToolTranslate, true, {300, 100}, {320, 130}, {330, 140}},
        {Command::ToolRotate, true, {500, 500}, {550, 510}, {600, 500}},
        {Command::ToolScale, true, {500, 500}, {510, 560}, {525, 500}},
    };
    for (const Case& c : cases) {
        Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}, {500, 100}});
        if (c.group)
            session.Frame()->Action(Command::SelectAll)->trigger();
        Use(c.tool);
        const std::vector<Point> before = Points();
        // Cleared so that the flag found after the release can come only from the drag.
        session.Doc().SetModifiedFlag(false);
        const int rebuilds = session.Frame()->PreviewPane()->Rebuilds();
        Press(c.from);
        held = true;
        MoveTo(c.move);
        MoveTo(c.to);
        EXPECT_EQ(Points(), before) << "nothing moves before the release";
        EXPECT_EQ(session.Frame()->PreviewPane()->Rebuilds(), rebuilds);
        held = false;
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, c.to);
        GuiSession::Settle();
        EXPECT_NE(Points(), before);
        EXPECT_TRUE(session.Doc().IsModified());
        // Both moves and the release together add exactly one rebuild.
        EXPECT_EQ(session.Frame()->PreviewPane()->Rebuilds() - rebuilds, 1);
        const std::vector<Point> after = Points();
        session.Frame()->Action(Command::EditUndo)->trigger();
        EXPECT_EQ(Points(), before) << "one undo step";
        session.Frame()->Action(Command::EditRedo)->trigger();
        EXPECT_EQ(Points(), after);
    }
}

TEST_F(EditorToolsWindow, SelectToolRubberBandBuildsTheGroupAndEnablesTheGroupCommands) {
    Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}});
    // With no group the command is disabled, so this call is meant to change nothing, and Add
    // stays the current tool.
    Use(Command::ToolRotate);
    EXPECT_FALSE(session.Enabled(Command::ToolRotate));
    EXPECT_FALSE(session.Enabled(Command::XMirror));
    EXPECT_TRUE(session.Frame()->Action(Command::ToolAdd)->isChecked())
        << "a disabled tool command does nothing, also from its key";
    Use(Command::ToolSelect);
    // The band from (50, 50) to (250, 200) holds the first two nodes; the third, at x 300, lies
    // outside.
    Drag({50, 50}, {{150, 120}, {250, 200}}, {250, 200});
    EXPECT_EQ(View()->GroupCount(), 2);
    EXPECT_TRUE(session.Enabled(Command::ToolRotate));
    EXPECT_TRUE(session.Enabled(Command::ToolScale));
    EXPECT_TRUE(session.Enabled(Command::XMirror));
    session.Frame()->Action(Command::XMirror)->trigger();
    // The mirror turns the group about the middle of its own width. For x from 100 to 200, each x
    // becomes 300 - x, so 100 and 200 change places while the nodes outside the group stay.
    EXPECT_EQ(Points(), (std::vector<Point>{{200, 100}, {100, 150}, {300, 100}, {400, 150}}));
    Use(Command::ToolRotate);
    EXPECT_TRUE(session.Frame()->Action(Command::ToolRotate)->isChecked());
}

TEST_F(EditorToolsWindow, ToolKeysOfTheGroupDoNothingOnceARubberBandHasEndedTheGroup) {
    Build({{100, 100}, {200, 150}, {300, 100}});
    session.Frame()->Action(Command::SelectAll)->trigger();
    Use(Command::ToolSelect);
    session.Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(session.Frame()));
    // Proves that the key works while there is a group; otherwise the checks during the band could
    // pass for the wrong reason.
    QTest::keyClick(session.Frame()->windowHandle(), Qt::Key_R);
    GuiSession::Settle();
    ASSERT_EQ(View()->CurrentTool(), Tool::Rotate) << "R reaches the command while it is enabled";
    Use(Command::ToolSelect);
    // Starts a band on empty ground, which ends the group made by Select All. Both keys then
    // arrive with the button still down and may change neither the tool nor the points.
    Press({500, 500});
    held = true;
    QTest::keyClick(session.Frame()->windowHandle(), Qt::Key_R);
    QTest::keyClick(session.Frame()->windowHandle(), Qt::Key_X);
    GuiSession::Settle();
    EXPECT_EQ(View()->CurrentTool(), Tool::Select);
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {600, 600});
    EXPECT_EQ(Points(), (std::vector<Point>{{100, 100}, {200, 150}, {300, 100}}));
}

TEST_F(EditorToolsWindow, InsertClickOnTheEndLinePutsTheNodeBetweenTheFirstTwo) {
    Build({{100, 100}, {300, 100}, {400, 200}});
    Use(Command::ToolInsert);
    // Four pixels below the line from (100, 100) to (300, 100). The node takes the clicked
    // position and is not moved onto the line.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(200, 104));
    GuiSession::Settle();
    EXPECT_EQ(Points(), (std::vector<Point>{{100, 100}, {200, 104}, {300, 100}, {400, 200}}));
}

TEST_F(EditorToolsWindow, RasterOperationFeedbackLeavesNoTrace) {
    Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}, {500, 100}});
    session.Frame()->Action(Command::ToggleGrid)->trigger();
    // Taken with the grid already showing and before the mouse moves, so the snap marker is the
    // one thing that can differ.
    const QImage clean = Picture();
    MoveTo({150, 300});
    const QImage marked = Picture();
    EXPECT_NE(marked, clean) << "the snap marker shows";
    MoveTo({250, 300});
    MoveTo({150, 300});
    EXPECT_EQ(Picture(), marked) << "moving away and back restores every pixel";
    session.Frame()->Action(Command::ToggleGrid)->trigger();
    // A new reference, because the grid has been switched off again since the first one.
    const QImage plain = Picture();

    Use(Command::ToolSelect);
    Press({600, 400});
    held = true;
    for (QPoint p : {QPoint(650, 450), QPoint(700, 420), QPoint(640, 520)})
        MoveTo(p);
    EXPECT_NE(Picture(), plain) << "the band shows";
    // Back at the press point the band has no width or height, so whatever was drawn for the
    // larger bands has to be gone.
    MoveTo({600, 400});
    EXPECT_EQ(Picture(), plain) << "a band of no size leaves no pixel changed";
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {600, 400});

    session.Frame()->Action(Command::SelectAll)->trigger();
    Use(Command::ToolTranslate);
    const QImage selected = Picture();
    Press({300, 100});
    held = true;
    MoveTo({300, 100});
    EXPECT_EQ(Picture(), selected) << "markers inverted twice in place";
    MoveTo({340, 160});
    EXPECT_NE(Picture(), selected);
    MoveTo({300, 100});
    EXPECT_EQ(Picture(), selected) << "back at the start every inverted disc is undone";
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {300, 100});
}

TEST_F(EditorToolsWindow, SingleNodeDragDrawsStraightOntoTheSurfaceAndRepaintsAtTheRelease) {
    Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}, {500, 100}});
    Use(Command::ToolTranslate);
    Press({300, 100});
    GuiSession::Settle();
    const QImage pressed = Picture();
    held = true;
    MoveTo({300, 200});
    // Copied without Settle: the piece has to be on the surface as soon as the move returns, not
    // after a later repaint.
    const QImage dragged = View()->Surface().copy();
    EXPECT_NE(dragged, pressed);
    // Setting the alpha bits makes the comparison with opaque black independent of what the image
    // format keeps there.
    EXPECT_EQ(dragged.pixel(300, 200) | 0xFF000000, qRgb(0, 0, 0)) << "the piece runs through M";
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {300, 200});
    GuiSession::Settle();
    EXPECT_EQ(Points()[2], (Point{300, 200}));
}

TEST_F(EditorToolsWindow, DeleteDuringADragShowsTheMismatchOnceAndMovesNothing) {
    Build({{100, 100}, {200, 150}, {300, 100}});
    Use(Command::ToolTranslate);
    Press({300, 100});
    // Removes the node that was just pressed, so the moves that follow find the drag without its
    // node.
    QTest::keyClick(View(), Qt::Key_Delete);
    held = true;
    // Four moves, yet a single message is expected: the first mismatch has to end the drag.
    for (int i = 0; i < 4; ++i)
        MoveTo({310 + i, 120});
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {320, 120});
    GuiSession::Settle();
    EXPECT_EQ(session.prompt.Texts(),
              (std::vector<std::string>{"   Error in function disegnaspostnodo()!\nCase 2"}));
    EXPECT_EQ(Points(), (std::vector<Point>{{100, 100}, {200, 150}}));
}

TEST_F(EditorToolsWindow, UndoFromTheKeyboardDuringAGroupDragEndsItCleanly) {
    Build({{100, 100}, {200, 150}, {300, 100}});
    session.Frame()->Action(Command::SelectAll)->trigger();
    Use(Command::ToolTranslate);
    Press({200, 150});
    held = true;
    MoveTo({220, 170});
    // Undo empties the group while the button is down. The points are read right after it, because
    // the later move and release must add nothing to what the undo left.
    session.Frame()->Action(Command::EditUndo)->trigger();
    EXPECT_EQ(View()->GroupCount(), 0);
    const std::vector<Point> undone = Points();
    MoveTo({240, 190});
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {240, 190});
    GuiSession::Settle();
    EXPECT_EQ(Points(), undone);
    EXPECT_TRUE(session.prompt.Texts().empty());
}

TEST_F(EditorToolsWindow, ThumbsShowTheVisiblePartWhilePageKeysMove250) {
    View()->resize(500, 400);
    GuiSession::Settle();
    QScrollBar* vertical = View()->verticalScrollBar();
    EXPECT_EQ(vertical->pageStep(), View()->viewport()->height());
    // At scale 1 the area is 1000 units long, so a viewport 380 pixels high would give a maximum
    // of 620.
    EXPECT_EQ(vertical->maximum() + vertical->pageStep(), 1000);
    vertical->setValue(0);
    QTest::keyClick(View(), Qt::Key_PageDown);
    // The page step sets the size of the thumb, so the keys need a distance of their own: 250
    // whatever the pane's height.
    EXPECT_EQ(vertical->value(), 250);
    QTest::keyClick(View(), Qt::Key_PageUp);
    EXPECT_EQ(vertical->value(), 0);
}

// Scrolled, the press, the drag and the snap marker all take the mouse where the picture
// shows it.
TEST_F(EditorToolsWindow, AScrolledPaneMapsTheMouseAndItsFeedbackThroughTheScroll) {
    Build({{300, 300}, {400, 350}});
    QScrollBar* horizontal = View()->horizontalScrollBar();
    QScrollBar* vertical = View()->verticalScrollBar();
    // The pane has to be small enough to scroll this far, or setValue would stop short and the
    // pixels below would mean other points.
    ASSERT_GE(horizontal->maximum(), 100);
    ASSERT_GE(vertical->maximum(), 200);
    horizontal->setValue(100);
    vertical->setValue(200);
    Use(Command::ToolTranslate);
    // The curve point is the pixel plus the scroll. The press at (202, 98) means (302, 298), close
    // enough to pick the node at (300, 300), and the release at (220, 110) puts it at (320, 310).
    Drag({202, 98}, {{215, 105}}, {220, 110});
    EXPECT_EQ(Points(), (std::vector<Point>{{320, 310}, {400, 350}}));
    session.Frame()->Action(Command::ToggleGrid)->trigger();
    const QImage clean = Picture();
    // This pixel means (252, 263), which the grid snaps to (250, 260). The marker therefore
    // belongs at pixel (150, 60).
    MoveTo({152, 63});
    EXPECT_EQ(session.Frame()->StatusTexts()[0], "X:250 ; Y:260");
    const QImage marked = Picture();
    EXPECT_NE(marked.pixel(150, 60), clean.pixel(150, 60)) << "the marker is under the mouse";
    EXPECT_EQ(marked.pixel(250, 260), clean.pixel(250, 260)) << "not at the unscrolled point";
}

TEST_F(EditorToolsWindow, EachToolHasItsCursorWithItsHotSpot) {
    struct Case {
        Command tool;
        QPoint hotSpot;
    } const cases[] = {{Command::ToolAdd, {8, 30}},
                       {Command::ToolTranslate, {16, 16}},
                       {Command::ToolInsert, {7, 30}},
                       {Command::ToolScale, {5, 4}}};
    Build({{100, 100}, {200, 100}});
    // Scale needs a group; without one its command would be disabled and the cursor of the
    // previous tool would stay.
    session.Frame()->Action(Command::SelectAll)->trigger();
    for (const Case& c : cases) {
        Use(c.tool);
        const QCursor cursor = Surface()->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        EXPECT_FALSE(cursor.pixmap().isNull());
    }
    Use(Command::ToolSelect);
    EXPECT_EQ(Surface()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(EditorToolsWindow, ContextMenuFromTheKeyboardOpensAtTheTopLeftCornerWithItsItemsInOrder) {
    Build({{100, 100}, {200, 100}, {300, 200}});
    QPoint shownAt;
    QStringList texts;
    // Sending the event does not return while the menu is open, so the timer is set beforehand. It
    // fires inside the menu's own event loop, reads the items and closes the menu. If no menu
    // appears, the list stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            shownAt = menu->pos();
            for (QAction* action : menu->actions())
                texts << (action->isSeparator() ? QString("-") : action->text());
            menu->close();
        }
    });
    // A menu asked for by key has no mouse position, hence the -1 values; the pane has to choose
    // the place itself.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(-1, -1), QPoint(-1, -1));
    QCoreApplication::sendEvent(View(), &event);
    EXPECT_EQ(shownAt, Surface()->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(texts, (QStringList{"Close Spline", "&Copy", "-", "Select All\tA", "Select None\tN",
                                  "-", "&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S"}));
}

TEST_F(EditorToolsWindow, GroupMarkersSurviveARepaintInTheMiddleOfADrag) {
    Build({{100, 100}, {200, 150}, {300, 100}});
    session.Frame()->Action(Command::SelectAll)->trigger();
    Use(Command::ToolTranslate);
    const QImage selected = Picture();
    Press({200, 150});
    held = true;
    MoveTo({240, 190});
    // The repaint wipes the inverted discs in the middle of the drag. If the drag still counted
    // them as drawn, its next step would invert clean pixels and leave discs behind.
    View()->Redraw(); // as Tab does
    GuiSession::Settle();
    MoveTo({200, 150});
    EXPECT_EQ(Picture(), selected) << "back at the start no inverted disc is left over";
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {200, 150});
}

// Tab takes the key whatever the modifiers; Shift+Delete is Cut's key, and Cut stays
// disabled; Alt with an arrow nudges, Alt+Shift by the grid step, a plain arrow scrolls.
TEST_F(EditorToolsWindow, EditorKeysActOnTheSelection) {
    // Each case starts with the first node selected, so 1 means that the selection moved on to the
    // second. Shift does not turn Tab round. Up lowers y to 99 because y grows downwards, and with
    // Shift a nudge is 10 units.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<Point> points;
        int firstSelected; // -1: none
    } cases[] = {
        {Qt::Key_Tab, {}, {{100, 100}, {200, 150}, {300, 100}}, 1},
        {Qt::Key_Tab, Qt::ShiftModifier, {{100, 100}, {200, 150}, {300, 100}}, 1},
        {Qt::Key_Backtab, Qt::ShiftModifier, {{100, 100}, {200, 150}, {300, 100}}, 1},
        {Qt::Key_Delete, {}, {{200, 150}, {300, 100}}, -1},
        {Qt::Key_Delete, Qt::ShiftModifier, {{100, 100}, {200, 150}, {300, 100}}, 0},
        {Qt::Key_Right, Qt::AltModifier, {{101, 100}, {200, 150}, {300, 100}}, 0},
        {Qt::Key_Up, Qt::AltModifier, {{100, 99}, {200, 150}, {300, 100}}, 0},
        {Qt::Key_Down,
         Qt::AltModifier | Qt::ShiftModifier,
         {{100, 110}, {200, 150}, {300, 100}},
         0},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, {{90, 100}, {200, 150}, {300, 100}}, 0},
        {Qt::Key_Right, {}, {{100, 100}, {200, 150}, {300, 100}}, 0},
    };
    for (const auto& c : cases) {
        Build({{100, 100}, {200, 150}, {300, 100}});
        // Set on the node itself, so that the case does not depend on what Build leaves selected.
        session.Doc().First()->selected = 1;
        View()->setFocus();
        QTest::keyClick(View(), c.key, c.modifiers);
        GuiSession::Settle();
        const std::string name = QKeySequence(c.key | c.modifiers).toString().toStdString();
        EXPECT_EQ(Points(), c.points) << name;
        int first = -1;
        int index = 0;
        for (const CNode* n = session.Doc().First(); n != nullptr; n = n->next, ++index)
            if (n->selected != 0 && first < 0)
                first = index;
        EXPECT_EQ(first, c.firstSelected) << name;
    }
    Build({{100, 100}});
    session.Doc().First()->selected = 1;
    QTest::keyClick(View(), Qt::Key_Right, Qt::AltModifier);
    GuiSession::Settle();
    ASSERT_TRUE(session.Doc().Undo());
    EXPECT_EQ(Points(), (std::vector<Point>{{100, 100}})) << "one undo step a press";
}

// The same curve point, clicked at scale 1 and at other scales after a pan, gets the same
// node: magnified anywhere in its pixels' square, reduced at the pixel that shows it.
TEST_F(EditorToolsWindow, ClicksAtEveryScaleAfterAPanLandOnTheirCurvePoint) {
    const Point target{123, 234};
    Build({});
    Use(Command::ToolAdd);
    // The reference at scale 1; the clicks at the other scales have to lead to the same point.
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, {123, 234});
    GuiSession::Settle();
    ASSERT_EQ(Points(), (std::vector<Point>{target}));
    for (const Scale scale : {Scale{4, 1}, Scale{16, 1}, Scale{1, 2}, Scale{1, 8}}) {
        Build({});
        ZoomTo(scale, target, {300, 300});
        // Shifts the picture by (-50, 60), so the clicks are tested away from the position ZoomTo
        // arranged.
        Pan({200, 200}, {150, 260});
        // Magnified, the last pixel of the point's square.
        const ScreenPoint corner = Shown().ToScreen(target);
        const QPoint at = QPoint(corner.x, corner.y) + QPoint(scale.pixels - 1, scale.pixels - 1);
        ASSERT_TRUE(Surface()->rect().contains(at)) << Name(scale);
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, at);
        GuiSession::Settle();
        const std::vector<Point> points = Points();
        ASSERT_EQ(points.size(), 1u) << Name(scale);
        // A reduced pixel covers several units: at 1/8 a node at x 120 is accepted for the target
        // 123, as 120 <= 123 < 128. Magnified, units is 1 and the node has to match exactly.
        EXPECT_TRUE(points[0].x <= target.x && target.x < points[0].x + scale.units &&
                    points[0].y <= target.y && target.y < points[0].y + scale.units)
            << Name(scale) << ": " << points[0].x << "," << points[0].y;
    }
}

// The tolerances are screen pixels at every scale, rounded up to whole units: 3 px from where
// a node is drawn picks it and 12 (three units when magnified) do not, 4 px from a line
// inserts on it and 12 do not; the grid snaps the point under the mouse.
TEST_F(EditorToolsWindow, HitsAndSnappingHoldTheirScreenDistancesAtEveryScale) {
    const std::vector<Point> curve{{100, 100}, {200, 100}, {300, 200}, {400, 200}};
    for (const Scale scale :
         {Scale{1, 1}, Scale{2, 1}, Scale{4, 1}, Scale{16, 1}, Scale{1, 2}, Scale{1, 4}}) {
        // Gives 12 pixels up to scale 4/1 and 48 at 16/1. There 12 pixels are less than one unit,
        // and a tolerance rounded up to a whole unit would still reach them.
        const int far = std::max(12, 3 * scale.pixels);
        struct Probe {
            Command tool;
            Point from;
            QPoint offset;
            int nodes;     // after the press and release
            // A press that picks a node captures the mouse for the drag. Insert does its work
            // without a capture, so for it the node count shows the hit.
            bool captured; // while the button is down
        } const probes[] = {
            {Command::ToolTranslate, {200, 100}, {3, -3}, 4, true},
            {Command::ToolTranslate, {200, 100}, {-3, 3}, 4, true},
            {Command::ToolTranslate, {200, 100}, {far, 0}, 4, false},
            {Command::ToolTranslate, {200, 100}, {0, -far}, 4, false},
            {Command::ToolInsert, {150, 100}, {0, 4}, 5, false},
            {Command::ToolInsert, {150, 100}, {0, -4}, 5, false},
            {Command::ToolInsert, {150, 100}, {0, far}, 4, false},
        };
        for (const Probe& probe : probes) {
            Build(curve);
            ZoomTo(scale, probe.from, {300, 300});
            Use(probe.tool);
            const QPoint at = ScreenOf(probe.from) + probe.offset;
            Press(at);
            EXPECT_EQ(View()->Tools().Captured(), probe.captured)
                << Name(scale) << " " << probe.offset.x() << "," << probe.offset.y();
            QTest::mouseRelease(Surface(), Qt::LeftButton, {}, at);
            GuiSession::Settle();
            EXPECT_EQ(session.Doc().NodeCount(), probe.nodes)
                << Name(scale) << " " << probe.offset.x() << "," << probe.offset.y();
        }
        Build({});
        ZoomTo(scale, {152, 152}, {300, 300});
        session.Frame()->Action(Command::ToggleGrid)->trigger();
        Use(Command::ToolAdd);
        const QImage clean = Picture();
        // With a grid step of 10, (152, 152) snaps to (150, 150), so the marker and the new node
        // both belong there and not under the mouse.
        const QPoint mouse = ScreenOf({152, 152});
        MoveTo(mouse);
        const QPoint marker = ScreenOf({150, 150});
        EXPECT_NE(Picture().pixel(marker), clean.pixel(marker)) << Name(scale);
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, mouse);
        GuiSession::Settle();
        EXPECT_EQ(Points(), (std::vector<Point>{{150, 150}})) << Name(scale);
        // The grid setting outlives the new document made by Build, so it is switched off again
        // before the next scale.
        session.Frame()->Action(Command::ToggleGrid)->trigger();
    }
}

TEST_F(EditorToolsWindow, CtrlWheelZoomsAboutThePointUnderTheMouse) {
    Build({{300, 300}});
    View()->horizontalScrollBar()->setValue(100);
    View()->verticalScrollBar()->setValue(50);
    const QPoint mouse(217, 163);
    // At scale 1 and this scroll it is (317, 213): 217 + 100 and 163 + 50.
    const Point under = Shown().ToCurve({mouse.x(), mouse.y()});
    const struct {
        int notches;
        const char* text;
    } steps[] = {{1, "Zoom: 200%"}, {2, "Zoom: 800%"}, {5, "Zoom: 1600%"}, {-4, "Zoom: 100%"}};
    for (const auto& step : steps) {
        CtrlWheel(Surface(), mouse, step.notches);
        EXPECT_EQ(session.Frame()->ScaleText(), step.text);
        EXPECT_EQ(Shown().ToCurve({mouse.x(), mouse.y()}), under) << step.text;
    }
    EXPECT_EQ(View()->horizontalScrollBar()->value(), 100) << "back where it was";
    EXPECT_EQ(View()->verticalScrollBar()->value(), 50);
}

// Every node and its marker show, as large as the pane lets them.
TEST_F(EditorToolsWindow, FitCurveShowsTheWholeCurveAsLargeAsItGoes) {
    const std::vector<std::vector<Point>> curves = {
        {{400, 400}, {420, 380}, {450, 430}, {430, 460}},
        {{0, 0}, {999, 10}, {500, 999}, {10, 600}},
        {{700, 20}},
    };
    // Ranges of the scale factor, since the pane's exact size may vary. The second curve spans 999
    // units both ways and has to be reduced; the single node has no extent and gets the largest
    // scale.
    const double least[] = {4, 0.25, 16};
    const double most[] = {16, 0.5, 16};
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const std::vector<Point>& curve = curves[i];
        Build(curve);
        Use(Command::FitCurve);
        const int radius = View()->Settings().MarkerRadius();
        // The pane less a marker's radius on every side: a node inside it has its whole marker in
        // view.
        const QRect room = Surface()->rect().adjusted(radius, radius, -radius, -radius);
        for (const Point node : curve)
            EXPECT_TRUE(room.contains(ScreenOf(node)))
                << node.x << "," << node.y << " at " << Name(Shown().GetScale());
        const double factor = Shown().GetScale().Factor();
        EXPECT_TRUE(least[i] <= factor && factor <= most[i]) << Name(Shown().GetScale());
    }
}

// The margin is room before the axis: scrolled to its start, a node on the axis shows whole
// beside the axis line; at scale 1 and the default scroll the picture is as it always was.
TEST_F(EditorToolsWindow, TheMarginShowsNodesOnTheAxisWhole) {
    Build({{0, 100}, {100, 0}});
    session.Frame()->Action(Command::SelectNone)->trigger();
    EXPECT_EQ(View()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(View()->horizontalScrollBar()->minimum(), -EditorViewport::kMarginPixels);
    // The scroll bar stops at its minimum, so -100 reaches the start as long as the margin is no
    // wider than 100 pixels. The pixel positions below rely on that.
    View()->horizontalScrollBar()->setValue(-100);
    View()->verticalScrollBar()->setValue(-100);
    const QImage picture = Picture();
    const int m = EditorViewport::kMarginPixels;
    const int r = View()->Settings().MarkerRadius();
    const QRgb window = View()->palette().color(QPalette::Window).rgb() | 0xFF000000;
    // Scrolled to the start, curve point (0, 100) lies at pixel (m, m + 100). Its marker reaches r
    // pixels to the left, and the next pixel out must already be the window's colour.
    EXPECT_EQ(picture.pixel(m - r, m + 100) | 0xFF000000, qRgb(0, 0, 0)) << "the marker's edge";
    EXPECT_EQ(picture.pixel(m - r - 1, m + 100) | 0xFF000000, window);
    // Tested at y 300, well away from both nodes, so the black pixel can come only from the axis
    // line.
    EXPECT_EQ(picture.pixel(m, m + 300) | 0xFF000000, qRgb(0, 0, 0)) << "the axis";
    EXPECT_EQ(picture.pixel(m - 3, m + 300) | 0xFF000000, window);
    EXPECT_EQ(picture.pixel(m + 100, m - r) | 0xFF000000, qRgb(0, 0, 0)) << "the top node";
    QTest::keyClick(View(), Qt::Key_Home);
    // The scroll bar's minimum is negative, so Home has to go to 0 by its own rule and not to the
    // start of the range.
    EXPECT_EQ(View()->horizontalScrollBar()->value(), 0) << "Home shows the area's corner";
}

// Away from scale 1 the curve's edges are blended; at scale 1 it keeps its two colours.
TEST_F(EditorToolsWindow, TheCurveIsAntialiasedOnlyAwayFromScaleOne) {
    Build({{100, 100}, {200, 150}, {300, 100}, {400, 170}});
    for (const Scale scale : {Scale{1, 1}, Scale{2, 1}, Scale{1, 2}}) {
        ZoomTo(scale, {0, 0}, {0, 0});
        const QImage picture = Picture();
        const QRgb window = View()->palette().color(QPalette::Window).rgb();
        int blended = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c(picture.pixel(x, y));
                // Counts light greys, which plain drawing does not leave: all three channels
                // equal, above 0x80, and neither the window's colour nor white. Black pixels of
                // the curve are not counted.
                blended += c.red() == c.green() && c.green() == c.blue() && c.red() > 0x80 &&
                           c.rgb() != window && c.rgb() != qRgb(255, 255, 255);
            }
        // Compares two truth values, so it demands blended pixels at 2/1 and 1/2 and equally
        // demands none at 1/1.
        EXPECT_EQ(blended > 0, scale.pixels != scale.units) << Name(scale);
    }
}

} // namespace
