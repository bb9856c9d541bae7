// The editor pane: the pixels of its picture on small documents, of the markers its tools
// invert, its scrolling keys and its profile values.
#include "GuiSession.h"
#include "core/model/Point.h"
#include "gui/editor/VorlanEditorView.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace {

// Each test starts the whole application on a cleared profile, feeds it a small curve, an action,
// mouse events or keys, and then judges the editor by the exact colours in its picture. The
// fixture owns the session, and its helpers form the path from input to result: Build replaces the
// document's curve, Mouse sends events to the viewport, and Picture grabs what is shown. Changed
// reduces two pictures to the offsets where they differ, so markers drawn in different places can
// be compared as shapes. Coordinates are viewport pixels, which match document coordinates as long
// as both scroll bars stand at 0.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrid = qRgb(0x77, 0x77, 0x77);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(200, 50, 50);
const QRgb kGreen = qRgb(50, 220, 50);

class EditorView : public ::testing::Test {
protected:
    // The profile is cleared before Start so that the defaults apply, such as the pen size behind
    // the marker radius of 4. The fixed window size makes the scroll ranges predictable.
    void SetUp() override {
        ClearProfile();
        ASSERT_TRUE(session.Start());
        session.Frame()->resize(900, 700);
        GuiSession::Settle();
    }
    CVorlanEditorView* View() const { return session.Frame()->Editor(); }
    // Replaces the whole document, so a test can call it repeatedly. It doesn't settle the window
    // itself; Picture does that before grabbing.
    void Build(std::initializer_list<Point> points, bool close = false) {
        session.Doc().OnNewDocument();
        session.Doc().ReplaceCurve(CurveOf(points, close));
    }
    // Pending work is settled first, so the grab shows the latest change. The fixed format lets
    // whole pictures be compared with ==.
    QImage Picture() const {
        GuiSession::Settle();
        return View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // qRgb constants have an alpha of 0xFF. Forcing the same alpha here makes comparisons depend
    // on colour alone, also for images that didn't come through Picture.
    static QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000; }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        // Qt expects a move to name no causing button; buttons still down are passed in held.
        // sendEvent returns only after the handler has run, so the result can be read at once.
        QMouseEvent event(type, at, View()->viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(View()->viewport(), &event);
    }
    // The pixels around `centre` in which two pictures differ, relative to it.
    static std::set<std::pair<int, int>> Changed(const QImage& before, const QImage& after,
                                                 QPoint centre) {
        // The window is 25 by 25 pixels, so centre must lie at least 12 pixels inside both images.
        // Nothing else that changes may fall within it, or it would count as part of the marker.
        std::set<std::pair<int, int>> changed;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx)
                if (At(before, centre.x() + dx, centre.y() + dy) !=
                    At(after, centre.x() + dx, centre.y() + dy))
                    changed.insert({dx, dy});
        return changed;
    }

    GuiSession session;
};

TEST_F(EditorView, EmptyCurveShowsTheOutlinedBackgroundAndTheGridWhenItIsOn) {
    QImage picture = Picture();
    EXPECT_EQ(At(picture, 0, 50), kBlack) << "the area's outline";
    EXPECT_EQ(At(picture, 50, 0), kBlack);
    // (255, 37) lies on the grid line y = 37 checked below, so white here shows that the grid
    // starts switched off.
    for (QPoint p : {QPoint(10, 10), QPoint(100, 200), QPoint(255, 37)})
        EXPECT_EQ(At(picture, p.x(), p.y()), kWhite);
    session.Frame()->Action(CommandId::ToggleGrid)->trigger();
    picture = Picture();
    EXPECT_EQ(At(picture, 10, 37), kGrid);
    EXPECT_EQ(At(picture, 37, 20), kGrid);
    EXPECT_EQ(At(picture, 15, 15), kWhite);
    EXPECT_EQ(At(picture, 0, 50), kGrid) << "the grid line at 0 covers the outline";
}

TEST_F(EditorView, OneNodeIsAGreenMarkerWithABlackOutline) {
    Build({{100, 100}});
    const QImage picture = Picture();
    EXPECT_EQ(At(picture, 100, 100), kGreen);
    EXPECT_EQ(At(picture, 96, 100), kBlack) << "radius pen size + 2 = 4";
    EXPECT_EQ(At(picture, 94, 100), kWhite);
    EXPECT_EQ(At(picture, 103, 100), kBlack) << "the square's last column, x + r - 1";
    EXPECT_EQ(At(picture, 104, 100), kWhite);
    EXPECT_EQ(At(picture, 100, 103), kBlack) << "and its last row";
    EXPECT_EQ(At(picture, 100, 104), kWhite);
    session.Doc().SelectAll();
    EXPECT_EQ(At(Picture(), 100, 100), kRed) << "a selected last node is red, not green";
}

// A marker of radius r covers the square from (x - r, y - r) to (x + r, y + r), right and
// bottom edges left out; the snap marker and the group's markers invert exactly its pixels,
// also over a node's own marker.
TEST_F(EditorView, InvertedMarkersCoverTheOutlinedMarkersSquare) {
    const QImage empty = Picture();
    Build({{200, 200}});
    // Fill and outline both differ from the white background, so the set holds the marker's full
    // shape. It is the reference for all the inverted markers below.
    const std::set<std::pair<int, int>> marker = Changed(empty, Picture(), {200, 200});
    ASSERT_FALSE(marker.empty());
    const int r = View()->Settings().MarkerRadius();
    // With r = 4 the offsets run from -4 to 3, a square 8 pixels wide.
    for (const auto& [dx, dy] : marker) {
        EXPECT_TRUE(-r <= dx && dx < r) << dx;
        EXPECT_TRUE(-r <= dy && dy < r) << dy;
    }
    // The range check alone would also accept a smaller marker.
    EXPECT_TRUE(marker.count({-r, 0}) && marker.count({r - 1, 0}) && marker.count({0, -r}) &&
                marker.count({0, r - 1}))
        << "it reaches every side of the square";

    const auto group = [&] {
        session.Doc().SelectAll();
        session.Frame()->Action(CommandId::ToolTranslate)->trigger();
    };
    const auto drag = [&] {
        Mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
        Mouse(QEvent::MouseMove, {260, 230}, Qt::LeftButton);
    };
    // prepare runs before the first picture and draw after it, so the colour change of a selection
    // or the appearance of grid lines isn't counted as part of the marker.
    const struct {
        const char* name;
        std::function<void()> prepare, draw;
        QPoint centre;
    } drawings[] = {
        {"the snap marker",
         [&] { session.Frame()->Action(CommandId::ToggleGrid)->trigger(); },
         [&] {
             Mouse(QEvent::MouseMove, {300, 300}, Qt::NoButton);
         },
         {300, 300}},
        {"a group marker's new place", group, drag, {260, 230}},
        {"a group marker over the node's", group, drag, {200, 200}},
    };
    for (const auto& drawing : drawings) {
        // The dotted line between these nodes passes through (300, 300). That doesn't disturb the
        // comparison, since inverting changes whatever colour is beneath: 0x77 becomes 0x88, and
        // white becomes black.
        Build({{200, 200}, {400, 400}});
        drawing.prepare();
        const QImage before = Picture();
        drawing.draw();
        // The surface is read while the button is still held, because the group's markers belong
        // to a drag in progress.
        EXPECT_EQ(Changed(before, View()->Surface(), drawing.centre), marker) << drawing.name;
        Mouse(QEvent::MouseButtonRelease, drawing.centre, Qt::NoButton);
        // The action is a toggle, so it is triggered only when checked; triggering it after a
        // group drawing would switch the grid on for the next one.
        if (session.Frame()->Action(CommandId::ToggleGrid)->isChecked())
            session.Frame()->Action(CommandId::ToggleGrid)->trigger();
    }
}

TEST_F(EditorView, ControlPolygonLinesAreDottedInTheGridColourOverTheBackground) {
    Build({{100, 100}, {300, 100}});
    const QImage picture = Picture();
    int grid = 0;
    int white = 0;
    // The range stays 10 pixels clear of both nodes, beyond their markers, and holds 180 pixels.
    // Asking for over 60 of each colour proves dots without fixing their phase.
    for (int x = 110; x < 290; ++x) {
        const QRgb c = At(picture, x, 100);
        grid += c == kGrid;
        white += c == kWhite;
    }
    EXPECT_EQ(grid + white, 180) << "nothing but the two colours";
    EXPECT_GT(grid, 60);
    EXPECT_GT(white, 60);
    EXPECT_EQ(At(picture, 100, 100), kGrid) << "the first node's marker";
    EXPECT_EQ(At(picture, 300, 100), kGreen);
}

TEST_F(EditorView, CurveIsDrawnWithThePenBetweenTheInnerNodes) {
    Build({{100, 200}, {200, 200}, {300, 200}, {400, 200}});
    const QImage picture = Picture();
    // All four nodes lie on y = 200, so the curve covers the dotted line there. The dots are never
    // black, so black at each sample means the pen drew it.
    for (int x = 210; x < 290; x += 10)
        EXPECT_EQ(At(picture, x, 200), kBlack) << x;
    EXPECT_NE(At(picture, 150, 200), kBlack) << "N1-N2 is only dotted";
    EXPECT_EQ(At(picture, 250, 210), kWhite);
    // Three pixels above the node is inside the marker's outline at -4 yet clear of the thin
    // curve.
    EXPECT_EQ(At(picture, 200, 197), kGrid) << "N2's marker, beside the curve";
}

TEST_F(EditorView, ClosedCurveHasNoGreenMarkerAndRunsThroughEveryNode) {
    Build({{100, 100}, {300, 100}, {200, 300}}, true);
    const QImage picture = Picture();
    int black = 0;
    // Five rows around the edge are searched, so a curve running slightly off y = 100 would be
    // noticed too.
    for (int x = 130; x < 270; ++x)
        black += At(picture, x, 100) == kBlack || At(picture, x, 99) == kBlack ||
                 At(picture, x, 101) == kBlack || At(picture, x, 98) == kBlack ||
                 At(picture, x, 102) == kBlack;
    EXPECT_EQ(black, 0) << "the curve bulges away from the straight edge";
    int greens = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            greens += At(picture, x, y) == kGreen;
    EXPECT_EQ(greens, 0);
}

// A file's nodes may lie at the ends of the int range, far off the area: their markers and
// lines draw nothing on it, as an empty document's picture shows.
TEST_F(EditorView, NodesAtTheEndsOfTheIntRangeLeaveTheAreaAsAnEmptyOneIs) {
    const QImage empty = Picture();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    for (const int corner : {kMax, kMin}) {
        // The other nodes step towards zero, so the sums below stay within int. At the corner
        // itself, adding even a marker radius to the coordinate would leave the range.
        const int inward = corner == kMax ? -100 : 100;
        Build({{corner, corner},
               {corner + inward, corner},
               {corner, corner + inward},
               {corner + inward, corner + inward}});
        EXPECT_EQ(Picture(), empty) << "nodes at " << corner;
        // Selected nodes have another marker colour, so the picture is checked in that state as
        // well.
        session.Doc().SelectAll();
        EXPECT_EQ(Picture(), empty) << "selected nodes at " << corner;
    }
}

TEST_F(EditorView, ScrollingKeysMoveByPagesLinesAndToTheEnds) {
    CVorlanEditorView* view = View();
    view->setFocus();
    QScrollBar* h = view->horizontalScrollBar();
    QScrollBar* v = view->verticalScrollBar();
    // Without enough range the bars would stop at their maximum, and the step sizes below couldn't
    // be read from their values.
    ASSERT_GT(v->maximum(), 250);
    ASSERT_GT(h->maximum(), 100);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(v->value(), 250);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(h->value(), 100);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(v->value(), 350);
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_EQ(v->value(), v->maximum());
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(h->maximum(), 1000 - view->viewport()->width());
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(v->value(), v->maximum() - 250);
    // A plain Home is the window's key for the 3D pane's start view.
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(h->value(), 0);
    // The picture follows the scroll position: the node at (300, 300) moves with it.
    Build({{300, 300}});
    // Both bars start at 0 after Home and move by 100, so the node at (300, 300) appears at (200,
    // 200).
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(At(Picture(), 200, 200), kGreen);
}

TEST_F(EditorView, ProfileValuesAreBroughtIntoRangeAndWrittenBackOnExit) {
    // The fixture's session must end before the values are planted, because closing writes the
    // profile and would replace them.
    session.Close();
    {
        // The inner scope destroys this object before the next start, which flushes the values to
        // storage.
        QSettings settings("Kestrali", "VorlanEditor");
        settings.setValue("Settings/GridSize", 0);
        settings.setValue("Settings/PenSize", 40);
        // Blue is in the high byte of the stored colour and red in the low one, the reverse of
        // QRgb.
        settings.setValue("Settings/BGcolor", 0x00FF0000); // blue
    }
    GuiSession next;
    ASSERT_TRUE(next.Start());
    // Values outside the range move to its nearest end: 0 rises to 3, and 40 drops to 10.
    EXPECT_EQ(next.Frame()->Editor()->Settings().gridSize, 3);
    EXPECT_EQ(next.Frame()->Editor()->Settings().penSize, 10);
    // Picture can't be used here, since it reads the fixture's closed session.
    const QImage picture =
        next.Frame()->Editor()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(picture.pixel(50, 50) | 0xFF000000, qRgb(0, 0, 255));
    next.Close();
    QSettings settings("Kestrali", "VorlanEditor");
    EXPECT_EQ(settings.value("Settings/GridSize").toInt(), 3);
    EXPECT_EQ(settings.value("Settings/PenSize").toInt(), 10);
    // These two keys weren't planted above, so they show that defaults are written out as well.
    EXPECT_EQ(settings.value("Settings/GRIDcolor").toInt(), 0x777777);
    EXPECT_EQ(settings.value("Settings/DrawPolygon").toInt(), 1);
}

} // namespace
