// The mouse tools through the real window: drags for each tool (one commit, one undo step,
// the preview rebuilt once at the release), the raster-operation feedback leaving no trace,
// the tool commands' states and the scroll bars.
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

class EditorToolsWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.StartFresh(1100, 800)); }
    CVorlanEditorView* View() const { return session.Frame()->Editor(); }
    QWidget* Surface() const { return View()->viewport(); }
    void Build(std::initializer_list<Point> points) {
        session.Doc().OnNewDocument();
        session.Frame()->OnInitialUpdate();
        session.Doc().ReplaceCurve(CurveOf(points));
        GuiSession::Settle();
    }
    void Use(Command tool) {
        session.Frame()->RefreshCommands();
        session.Frame()->Action(tool)->trigger();
        GuiSession::Settle();
    }
    void Press(QPoint at) { QTest::mousePress(Surface(), Qt::LeftButton, {}, at); }
    void MoveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Surface()->mapToGlobal(at), Qt::NoButton,
                         held ? Qt::LeftButton : Qt::NoButton, {});
        QCoreApplication::sendEvent(Surface(), &move);
    }
    void Drag(QPoint from, std::initializer_list<QPoint> moves, QPoint to) {
        Press(from);
        held = true;
        for (QPoint m : moves)
            MoveTo(m);
        held = false;
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, to);
        GuiSession::Settle();
    }
    std::vector<Point> Points() const {
        std::vector<Point> points;
        for (const CNode* n = session.Doc().First(); n != nullptr; n = n->next)
            points.push_back({n->x, n->y});
        return points;
    }
    QImage Picture() const {
        GuiSession::Settle();
        return View()->Surface().copy();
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
        for (const bool live : {true, false}) {
            EditorSettings settings = View()->Settings();
            settings.dragPreview = live ? 1 : 0;
            View()->SetSettings(settings);
            Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}, {500, 100}});
            if (c.group)
                session.Frame()->Action(Command::SelectAll)->trigger();
            Use(c.tool);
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
                QTRY_VERIFY(pane->DragBuilds() > builds);
                EXPECT_NE(pane->GrabFramebuffer(), before);
            } else {
                GuiSession::Settle();
                EXPECT_EQ(pane->DragBuilds(), builds);
                EXPECT_EQ(pane->GrabFramebuffer(), before);
            }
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
    EXPECT_EQ(Points(), (std::vector<Point>{{100, 100}, {200, 150}, {300, 100}}));
    session.Frame()->Action(Command::OpenClose)->trigger();
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(400, 400));
    GuiSession::Settle();
    EXPECT_EQ(session.Doc().NodeCount(), 3);
    EXPECT_EQ(session.Frame()->StatusTexts()[0],
              "You can't create new isolated points. Use Insert to add points to a closed spline!");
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
    Use(Command::ToolRotate);
    EXPECT_FALSE(session.Enabled(Command::ToolRotate));
    EXPECT_FALSE(session.Enabled(Command::XMirror));
    EXPECT_TRUE(session.Frame()->Action(Command::ToolAdd)->isChecked())
        << "a disabled tool command does nothing, also from its key";
    Use(Command::ToolSelect);
    Drag({50, 50}, {{150, 120}, {250, 200}}, {250, 200});
    EXPECT_EQ(View()->GroupCount(), 2);
    EXPECT_TRUE(session.Enabled(Command::ToolRotate));
    EXPECT_TRUE(session.Enabled(Command::ToolScale));
    EXPECT_TRUE(session.Enabled(Command::XMirror));
    session.Frame()->Action(Command::XMirror)->trigger();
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
    QTest::keyClick(session.Frame()->windowHandle(), Qt::Key_R);
    GuiSession::Settle();
    ASSERT_EQ(View()->CurrentTool(), Tool::Rotate) << "R reaches the command while it is enabled";
    Use(Command::ToolSelect);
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
    QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(200, 104));
    GuiSession::Settle();
    EXPECT_EQ(Points(), (std::vector<Point>{{100, 100}, {200, 104}, {300, 100}, {400, 200}}));
}

TEST_F(EditorToolsWindow, RasterOperationFeedbackLeavesNoTrace) {
    Build({{100, 100}, {200, 150}, {300, 100}, {400, 150}, {500, 100}});
    session.Frame()->Action(Command::ToggleGrid)->trigger();
    const QImage clean = Picture();
    MoveTo({150, 300});
    const QImage marked = Picture();
    EXPECT_NE(marked, clean) << "the snap marker shows";
    MoveTo({250, 300});
    MoveTo({150, 300});
    EXPECT_EQ(Picture(), marked) << "moving away and back restores every pixel";
    session.Frame()->Action(Command::ToggleGrid)->trigger();
    const QImage plain = Picture();

    Use(Command::ToolSelect);
    Press({600, 400});
    held = true;
    for (QPoint p : {QPoint(650, 450), QPoint(700, 420), QPoint(640, 520)})
        MoveTo(p);
    EXPECT_NE(Picture(), plain) << "the band shows";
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
    const QImage dragged = View()->Surface().copy();
    EXPECT_NE(dragged, pressed);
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
    QTest::keyClick(View(), Qt::Key_Delete);
    held = true;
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
    EXPECT_EQ(vertical->maximum() + vertical->pageStep(), 1000);
    vertical->setValue(0);
    QTest::keyClick(View(), Qt::Key_PageDown);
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
    ASSERT_GE(horizontal->maximum(), 100);
    ASSERT_GE(vertical->maximum(), 200);
    horizontal->setValue(100);
    vertical->setValue(200);
    Use(Command::ToolTranslate);
    Drag({202, 98}, {{215, 105}}, {220, 110});
    EXPECT_EQ(Points(), (std::vector<Point>{{320, 310}, {400, 350}}));
    session.Frame()->Action(Command::ToggleGrid)->trigger();
    const QImage clean = Picture();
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
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            shownAt = menu->pos();
            for (QAction* action : menu->actions())
                texts << (action->isSeparator() ? QString("-") : action->text());
            menu->close();
        }
    });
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
    View()->Redraw(); // as Tab does
    GuiSession::Settle();
    MoveTo({200, 150});
    EXPECT_EQ(Picture(), selected) << "back at the start no inverted disc is left over";
    held = false;
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, {200, 150});
}

} // namespace
