// The main frame: menus, toolbars and their states, the stored window placement and the
// splitter's share.
#include "GuiSession.h"
#include "core/model/Point.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/frame/ProportionalSplitter.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Renders a menu as a list that can be compared in one go: separators become "-", hidden actions
// are left out, and the texts keep their ampersands and the shortcut after the tab.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* action : actions)
        if (action->isVisible())
            texts << (action->isSeparator() ? "-" : action->text());
    return texts;
}

// The session is constructed but not started, so a test can first write a placement into the
// cleared profile and then call Start to see how the window takes it.
class Frame : public ::testing::Test {
protected:
    void SetUp() override { ClearProfile(); }
    // Opens the settings afresh and reads one placement value; a missing key gives an empty
    // string. The program writes its placement when the session is closed, so call this after
    // Close.
    QString Stored(const QString& key) {
        QSettings settings("Kestrali", "VorlanEditor");
        return settings.value("WindowPos/" + key).toString();
    }
    GuiSession session;
};

TEST_F(Frame, MenusHoldEveryItemInOrder) {
    ASSERT_TRUE(session.Start());
    const QList<QAction*> pops = session.Frame()->menuBar()->actions();
    // Fatal on a mismatch, because the loop below indexes five menus.
    ASSERT_EQ(Texts(pops), (QStringList{"&File", "&Edit", "&View", "&Tools", "&Help"}));
    // One row per menu, in the order of the menu bar. A new menu needs a row here and a larger
    // bound in the loop.
    const QStringList expected[] = {
        {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-", "Recent File",
         "-", "&Import...", "&Export", "&Render...\tF9", "-", "E&xit"},
        {"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
         "-", "Select All\tA", "Select None\tN"},
        {"Edit &Toolbar", "&Preview Toolbar", "&Status Bar", "&Measurements", "S&plit", "-",
         "Se&ttings..."},
        {"Add\tD", "Insert\tI", "Select\tC", "Translate\tT", "Rotate\tR", "Scale\tS", "X Mirror\tX",
         "Y Mirror\tY", "Open/Close Spline", "-", "Force Re&draw"},
        {"User &Manual\tF1", "&Keyboard Help...", "&About VorlanEditor..."},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Texts(pops[i]->menu()->actions()), expected[i]) << i;
    // Index 8 is Export, counting from New at 0 with separators included. The index goes into the
    // unfiltered action list, so a hidden action placed before it would shift it although Texts
    // would not show one.
    QMenu* exportMenu = pops[0]->menu()->actions()[8]->menu();
    ASSERT_NE(exportMenu, nullptr);
    EXPECT_EQ(Texts(exportMenu->actions()),
              (QStringList{"&POV ...", "&VRML ...", "&Mesh ...", "P&review Picture ..."}));
    // Index 5 is Recent File, which has nothing to offer after the profile was cleared.
    EXPECT_FALSE(pops[0]->menu()->actions()[5]->isEnabled()) << "the grayed placeholder";
}

// A command with its whole shortcut list. The lists are compared in order, so an additional or
// swapped shortcut fails as well as a missing one.
struct KeyCase {
    CommandId command;
    QList<QKeySequence> keys;
};

TEST_F(Frame, AcceleratorsAndStatesOfTheCommands) {
    ASSERT_TRUE(session.Start());
    const KeyCase cases[] = {
        {CommandId::ToolSelect, {QKeySequence("C")}},
        {CommandId::ToolAdd, {QKeySequence("D")}},
        {CommandId::SelectNone, {QKeySequence("N")}},
        {CommandId::EditUndo, {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
        {CommandId::EditCopy, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Insert")}},
        {CommandId::EditPaste, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Insert")}},
        {CommandId::NextPane, {QKeySequence("F6")}},
        {CommandId::PreviousPane, {QKeySequence("Shift+F6")}},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(session.Frame()->Action(c.command)->shortcuts(), c.keys);
    // Cut has no handler, Paste needs a POV-Ray text on the clipboard; Open/Close needs three
    // nodes.
    QGuiApplication::clipboard()->setText("no curve");
    EXPECT_FALSE(session.Enabled(CommandId::EditCut));
    EXPECT_FALSE(session.Enabled(CommandId::EditPaste));
    EXPECT_FALSE(session.Enabled(CommandId::OpenClose));
    // Three nodes are the least that Open/Close accepts, so the command must change from disabled
    // to enabled through these additions alone.
    for (Point p : {Point{10, 10}, Point{50, 50}, Point{90, 10}})
        session.Doc().AddNode(p);
    EXPECT_TRUE(session.Enabled(CommandId::OpenClose));
    session.Frame()->Action(CommandId::OpenClose)->trigger();
    EXPECT_TRUE(session.Doc().IsClosed());
    EXPECT_TRUE(session.Frame()->Action(CommandId::ToolAdd)->isChecked()) << "Add is the tool";
    EXPECT_FALSE(session.Frame()->Action(CommandId::ToggleGrid)->isChecked());
    session.Frame()->Action(CommandId::ToggleGrid)->trigger();
    // The tick is read next without a call to RefreshCommands, so pending events are processed
    // first to let the interface catch up.
    GuiSession::Settle();
    EXPECT_TRUE(session.Frame()->Action(CommandId::ToggleGrid)->isChecked());
    EXPECT_EQ(session.Frame()->Action(CommandId::ToolAdd)->statusTip(), "Switch to creation mode");
    EXPECT_EQ(session.Frame()->Action(CommandId::ToolAdd)->toolTip(), "Create");
}

TEST_F(Frame, ToolbarsHoldTheirButtonsInOrderInOneRow) {
    ASSERT_TRUE(session.Start());
    CMainFrame* frame = session.Frame();
    QStringList edit;
    // Buttons are identified by their tooltips, since the action texts are the longer menu
    // wordings with their shortcuts.
    for (QAction* a : frame->EditBar()->actions())
        edit << (a->isSeparator() ? "-" : a->toolTip());
    EXPECT_EQ(edit, (QStringList{"New", "Open", "-", "Copy", "-", "Undo", "Redo", "-",
                                 "Toggle Grid", "-", "Select", "Create", "Insert", "Translate",
                                 "Rotate", "Scale", "X Mirror", "Y Mirror", "Open/Close"}));
    QStringList preview;
    for (QAction* a : frame->PreviewBar()->actions())
        preview << a->toolTip();
    EXPECT_EQ(preview, (QStringList{"Flip Normals", "Toggle Grid Plane", "Toggle Smooth Shading",
                                    "Lathe", "Prism"}));
    EXPECT_EQ(frame->EditBar()->objectName(), "EditBar");
    EXPECT_EQ(frame->toolBarArea(frame->PreviewBar()), Qt::TopToolBarArea);
    // Together with the shared area, the equal y and the larger x, the absence of a break shows
    // that the preview bar sits to the right of the edit bar in a single row.
    EXPECT_FALSE(frame->toolBarBreak(frame->PreviewBar()));
    EXPECT_EQ(frame->PreviewBar()->y(), frame->EditBar()->y());
    EXPECT_GT(frame->PreviewBar()->x(), frame->EditBar()->x());
    EXPECT_EQ(frame->EditBar()->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);

    // Hiding and showing the preview bar puts it back; the item is ticked while it shows.
    const QPoint where = frame->PreviewBar()->pos();
    frame->Action(CommandId::ViewPreviewToolbar)->trigger();
    GuiSession::Settle();
    EXPECT_FALSE(frame->PreviewBar()->isVisible());
    EXPECT_FALSE(frame->Action(CommandId::ViewPreviewToolbar)->isChecked());
    EXPECT_TRUE(frame->EditBar()->isVisible()) << "only the preview bar";
    frame->Action(CommandId::ViewPreviewToolbar)->trigger();
    GuiSession::Settle();
    EXPECT_TRUE(frame->Action(CommandId::ViewPreviewToolbar)->isChecked());
    EXPECT_EQ(frame->PreviewBar()->pos(), where);
    // The other bar is now toggled while the preview bar is showing, to prove that the two items
    // do not affect each other in this direction either.
    frame->Action(CommandId::ViewEditToolbar)->trigger();
    GuiSession::Settle();
    EXPECT_FALSE(frame->EditBar()->isVisible());
    EXPECT_TRUE(frame->PreviewBar()->isVisible());
}

// The preview bar's commands reach the 3D pane, and their states follow the pane and the curve.
TEST_F(Frame, PreviewCommandsFollowTheCurveAndThePane) {
    ASSERT_TRUE(session.Start({QString(VORLAN_EXAMPLES) + "/star.vor"}));
    CMainFrame* frame = session.Frame();
    // Refreshes the commands before reading the tick, as GuiSession::Enabled does for the enabled
    // state; otherwise the answer could be older than the last change to the curve or the pane.
    const auto checked = [&](CommandId command) {
        frame->RefreshCommands();
        return frame->Action(command)->isChecked();
    };
    EXPECT_TRUE(session.Enabled(CommandId::Prism)) << "the star is closed";
    EXPECT_TRUE(checked(CommandId::Lathe));
    // The count depends on the example curve and on the default settings of a cleared profile, so
    // changing the default sections or steps may change this number.
    EXPECT_EQ(frame->StatusTexts()[1], "Polygons: 805");
    frame->Action(CommandId::Prism)->trigger();
    EXPECT_TRUE(checked(CommandId::Prism));
    EXPECT_FALSE(checked(CommandId::Lathe));
    EXPECT_EQ(frame->StatusTexts()[1], "Polygons: ~105");
    frame->Action(CommandId::GridPlane)->trigger();
    EXPECT_TRUE(checked(CommandId::GridPlane));
    // The flag lives in the document's solid settings, so the test also has to make sure that
    // setting it does not mark the document as modified.
    frame->Action(CommandId::FlipNormals)->trigger();
    EXPECT_TRUE(session.Doc().solidSettings.flipNormals);
    EXPECT_FALSE(session.Doc().IsModified()) << "flipping normals is no change of the curve";

    // Opening the curve while the prism is showing separates two states: the command becomes
    // disabled because no new prism can be made, yet stays checked because the pane still displays
    // one.
    session.Doc().ToggleOpenClose();
    EXPECT_FALSE(session.Enabled(CommandId::Prism)) << "an open curve has no prism";
    EXPECT_TRUE(checked(CommandId::Prism)) << "the pane keeps showing the last prism";
    frame->Action(CommandId::FileNew)->trigger();
    session.Settle();
    EXPECT_TRUE(checked(CommandId::Lathe)) << "New goes back to the lathe";
}

TEST_F(Frame, FirstRunPlacementIsStoredWithFourDigitNumbers) {
    ASSERT_TRUE(session.Start());
    // The placement is written while the session closes, so the stored values can be read only
    // after this.
    session.Close();
    // The numbers are left, top, right and bottom, padded to four digits: corner 10, 10 and a size
    // of 610 - 10 = 600 by 410 - 10 = 400.
    EXPECT_EQ(Stored("Rect"), "0010 0010 0610 0410");
    EXPECT_EQ(Stored("iconized"), "0");
    EXPECT_EQ(Stored("maximized"), "0");
}

TEST_F(Frame, StoredRectangleComesBackAndIsWrittenAgainUnchanged) {
    {
        // The inner block destroys the settings object, which writes the value out, before the
        // program starts and reads it.
        QSettings settings("Kestrali", "VorlanEditor");
        settings.setValue("WindowPos/Rect", "0120 0040 0920 0640");
    }
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.Frame()->pos(), QPoint(120, 40));
    // Right minus left is 920 - 120 = 800, and bottom minus top is 640 - 40 = 600.
    EXPECT_EQ(session.Frame()->size(), QSize(800, 600));
    session.Close();
    EXPECT_EQ(Stored("Rect"), "0120 0040 0920 0640");
}

TEST_F(Frame, ARectangleOffTheScreenIsBroughtBackOntoIt) {
    {
        QSettings settings("Kestrali", "VorlanEditor");
        settings.setValue("WindowPos/Rect", "5000 4000 5600 4400");
    }
    ASSERT_TRUE(session.Start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame geometry includes the title bar and borders, so the window's decoration has to lie
    // on the screen too.
    EXPECT_TRUE(screen.contains(session.Frame()->frameGeometry()))
        << "the window shows where the user can reach it";
    // The size survives the move: 5600 - 5000 is 600 and 4400 - 4000 is 400, so just the position
    // is corrected.
    EXPECT_EQ(session.Frame()->size(), QSize(600, 400));
}

// A profile's rectangle no window system could show (billions of pixels, once a crash at
// every start) opens a window that fits the screen.
TEST_F(Frame, AHugeStoredRectangleOpensAWindowWithinTheScreen) {
    // The rows cover the largest int as an edge, a size that fits an int but no usual screen, and
    // extremes whose difference, 4294967295, does not fit an int at all, so subtracting the edges
    // as plain ints would overflow.
    for (const char* rect : {"0000 0000 2147483647 2147483647", "0000 0000 20000 20000",
                             "-2147483648 -2147483648 2147483647 2147483647"}) {
        SCOPED_TRACE(rect);
        // The previous round stored its own placement when it closed, so the profile is wiped
        // again.
        ClearProfile();
        {
            QSettings settings("Kestrali", "VorlanEditor");
            settings.setValue("WindowPos/Rect", rect);
        }
        // Close destroys the application object, so a session cannot be started twice and each
        // round needs its own.
        GuiSession run;
        ASSERT_TRUE(run.Start());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(QRect(run.Frame()->pos(), run.Frame()->size())))
            << run.Frame()->x() << "," << run.Frame()->y() << " " << run.Frame()->width() << "x"
            << run.Frame()->height();
        run.Close();
    }
}

TEST_F(Frame, MaximizedAtExitStartsMaximizedKeepingTheNormalRectangle) {
    ASSERT_TRUE(session.Start());
    session.Frame()->showMaximized();
    GuiSession::Settle();
    session.Close();
    EXPECT_EQ(Stored("maximized"), "1");
    // What is stored is the rectangle the window would return to, not the size it had while
    // maximized.
    EXPECT_EQ(Stored("Rect"), "0010 0010 0610 0410");
    GuiSession next;
    ASSERT_TRUE(next.Start());
    EXPECT_TRUE(next.Frame()->isMaximized());
    next.Close();
    // The second run started maximized and stayed so; it still has to hand on the normal rectangle
    // it read, or the user would lose it after two maximized sessions.
    EXPECT_EQ(Stored("Rect"), "0010 0010 0610 0410");
    EXPECT_EQ(Stored("maximized"), "1");
}

TEST_F(Frame, SplitterStartsAtSeventyPercentAndKeepsTheShareOnResize) {
    ASSERT_TRUE(session.Start());
    CMainFrame* frame = session.Frame();
    CProportionalSplitter* splitter = frame->Splitter();
    const int bar = splitter->handleWidth();
    // The share applies to the width left once the bar itself is taken off.
    const int room = splitter->width() - bar;
    EXPECT_EQ(splitter->sizes()[0], room * 70 / 100);

    // The difference between the frame and the splitter is the border around it; adding it makes
    // the splitter exactly 1000 wide, which the sums below rely on.
    frame->resize(1000 + frame->width() - splitter->width(), 500);
    GuiSession::Settle();
    ASSERT_EQ(splitter->width(), 1000);
    // The user drags the bar to leave the editor 600 pixels.
    splitter->setSizes({600, 1000 - bar - 600});
    GuiSession::Settle();
    frame->resize(1400 + frame->width() - splitter->width(), 500);
    GuiSession::Settle();
    ASSERT_EQ(splitter->width(), 1400);
    // The share is a whole percentage, rounded down. With a bar of 4 pixels, 60000 / 996 gives 60,
    // and at a width of 1400 the editor then gets 60 * 1396 / 100 = 837 pixels.
    const int share = 600 * 100 / (1000 - bar);
    EXPECT_EQ(splitter->Share(), share);
    EXPECT_EQ(splitter->sizes()[0], share * (1400 - bar) / 100);

    // Dragging the window's edge resizes it many times over; the truncation of each layout
    // must not wear the share down.
    for (int width = 1400; width > 1300; width -= 5) {
        // Shows why the share must be kept and not worked out again from the sizes: with a bar of
        // 4, 837 pixels of 1396 would come back as 59 percent, and repeated resizing could lose
        // more.
        frame->resize(width + frame->width() - splitter->width(), 500);
        GuiSession::Settle();
    }
    EXPECT_EQ(splitter->Share(), share);
    EXPECT_EQ(splitter->sizes()[0], share * (splitter->width() - bar) / 100);
}

// View > Split moves the bar from the keyboard: the arrows move it, Enter keeps the move and
// Escape puts the bar back.
TEST_F(Frame, SplitMovesTheBarWithTheArrowKeys) {
    ASSERT_TRUE(session.Start());
    CMainFrame* frame = session.Frame();
    CProportionalSplitter* splitter = frame->Splitter();
    ASSERT_TRUE(session.Enabled(CommandId::WindowSplit));
    const int start = splitter->sizes()[0];
    // Remembered because the split command moves the keyboard to the bar, and ending it with Enter
    // must return the focus to this widget.
    QWidget* focused = QApplication::focusWidget();
    frame->Action(CommandId::WindowSplit)->trigger();
    QTest::keyClick(splitter, Qt::Key_Left);
    QTest::keyClick(splitter, Qt::Key_Left);
    EXPECT_EQ(splitter->sizes()[0], start - 2 * CProportionalSplitter::kKeyboardStep);
    QTest::keyClick(splitter, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the pane that had the focus gets it back";
    // Sent after Enter has ended the tracking, so this arrow must leave the bar where it is.
    QTest::keyClick(splitter, Qt::Key_Right);
    const int moved = splitter->sizes()[0];
    EXPECT_EQ(moved, start - 2 * CProportionalSplitter::kKeyboardStep) << "tracking has ended";

    frame->Action(CommandId::WindowSplit)->trigger();
    QTest::keyClick(splitter, Qt::Key_Right);
    QTest::keyClick(splitter, Qt::Key_Escape);
    // Escape goes back to where this second round began, not to the position before the first one.
    EXPECT_EQ(splitter->sizes()[0], moved);
}

} // namespace
