// The preview pane under a real X display and OpenGL: what it draws, read back from its
// framebuffer, and how mouse, keys and commands change it.
#include "PreviewHarness.h"
#include "core/model/Point.h"
#include "core/preview/PreviewLighting.h"

#include <GL/gl.h>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The default solid is light blue (red 12, green 191, blue 243) on black.
bool IsObjectColoured(QRgb pixel) {
    // Blue has to lead red by more than 20, which leaves out greys and white. The default colour
    // passes easily with 243 against 12 + 20.
    return qBlue(pixel) > 40 && qBlue(pixel) > qRed(pixel) + 20;
}
// The tolerance is 0, so a pixel of (1, 0, 0) already counts as something drawn.
bool IsBackground(QRgb pixel) {
    return IsColour(pixel, 0, 0, 0, 0);
}

// A profile standing on the axis with both drawn ends at x = 0.
const std::initializer_list<Point> kAxisProfile{{0, 100}, {0, 200}, {200, 400}, {0, 600}, {0, 700}};
// Both ends stand away from x = 0, which makes this the profile expected to be drawn without
// culling.
const std::initializer_list<Point> kOpenProfile{{100, 100}, {200, 300}, {250, 500}, {150, 700}};
const std::initializer_list<Point> kSquare{{300, 300}, {700, 300}, {700, 700}, {300, 700}};

// Reads OpenGL state of the pane's context.
template <typename Query> auto InContext(CGLView& view, Query query) {
    // The query runs while the context is current and its result is kept until the context is
    // released. It has to return a value, so queries that fill arrays by reference return a dummy
    // 0.
    view.Canvas()->makeCurrent();
    const auto value = query();
    view.Canvas()->doneCurrent();
    return value;
}

// Asks GL itself, so that a test can hold the real state against what the pane's Culling()
// reports.
GLboolean CullFaceEnabled(CGLView& view) {
    return InContext(view, [] { return glIsEnabled(GL_CULL_FACE); });
}

TEST(PreviewPane, AnOpenProfileOfFourNodesShowsTheLatheOverTheBackground) {
    PreviewHarness pane;
    ASSERT_TRUE(pane.view->HasOpenGl());
    EXPECT_TRUE(pane.prompt.shown.empty());
    const std::vector<Point> points(kOpenProfile);
    for (std::size_t i = 0; i < 3; ++i)
        pane.doc->AddNode(points[i]);
    // Three nodes build nothing: only the background.
    QImage image = pane.Grab();
    EXPECT_EQ(CountPixels(image, IsBackground), image.width() * image.height());
    pane.doc->AddNode(points[3]);
    image = pane.Grab();
    const int object = CountPixels(image, IsObjectColoured);
    // At 400 by 400 device pixels this asks for more than 3200 solid pixels, and the next check
    // for more than 40000 of background.
    EXPECT_GT(object, image.width() * image.height() / 50);
    EXPECT_GT(CountPixels(image, IsBackground), image.width() * image.height() / 4);
    EXPECT_EQ(pane.view->PolygonsText(), "Polygons: 115");
}

TEST(PreviewPane, AClosedCurveShowsAsPrism) {
    PreviewHarness pane;
    pane.Lay(kSquare, true);
    // The first value is whether the command is enabled, the second whether it is chosen. Closing
    // the curve enables Prism without selecting it.
    EXPECT_EQ(pane.view->StateOf(PreviewCommand::Prism), (CommandState{true, false}));
    pane.view->Run(PreviewCommand::Prism);
    EXPECT_EQ(pane.view->SolidChoice(), Solid::Prism);
    EXPECT_EQ(pane.view->PolygonsText(), "Polygons: ~15");
    const QImage prism = pane.Grab();
    EXPECT_GT(CountPixels(prism, IsObjectColoured), prism.width() * prism.height() / 20);
    EXPECT_GT(CountPixels(prism, IsBackground), prism.width() * prism.height() / 4);
    // Seen face on, the square's prism is a square in the middle of the pane.
    const QRgb centre = prism.pixel(prism.width() / 2, prism.height() / 2);
    EXPECT_TRUE(IsObjectColoured(centre)) << std::hex << centre;
    EXPECT_TRUE(IsBackground(prism.pixel(2, 2)));

    // The lathe of the same curve draws something else.
    pane.view->Run(PreviewCommand::Lathe);
    EXPECT_NE(pane.Grab(), prism);
}

TEST(PreviewPane, TheGridPlaneKeepsItsColourAndNeedsASolid) {
    PreviewHarness pane(400, 400, [](MemoryProfile& profile) {
        profile.WriteInt("Settings", "PreviewGRIDcolor", 0x00FF00);
    });
    const auto isGrid = [](QRgb pixel) { return IsColour(pixel, 0, 255, 0, 1); };
    pane.view->Run(PreviewCommand::GridPlane);
    EXPECT_EQ(pane.view->StateOf(PreviewCommand::GridPlane), (CommandState{true, true}));
    // No solid yet: the grid is not drawn either.
    EXPECT_EQ(CountPixels(pane.Grab(), isGrid), 0);

    pane.Lay(kOpenProfile);
    const int lit = CountPixels(pane.Grab(), isGrid);
    EXPECT_GT(lit, 13 * 2 * 50);
    // Lights do not touch the grid: after swinging them it has the same pixels.
    pane.Key(Qt::Key_Up, 7);
    pane.Key(Qt::Key_Left, 11);
    EXPECT_EQ(CountPixels(pane.Grab(), isGrid), lit);

    // The same command a second time switches the plane off again.
    pane.view->Run(PreviewCommand::GridPlane);
    EXPECT_EQ(CountPixels(pane.Grab(), isGrid), 0);
}

TEST(PreviewPane, CullingIsDecidedByTheShapeAtEveryUpdate) {
    PreviewHarness pane;
    pane.Lay(kOpenProfile);
    EXPECT_FALSE(pane.view->Culling());
    EXPECT_FALSE(CullFaceEnabled(*pane.view));

    // Lay adds its nodes to the curve already there, so the first profile has to go before the
    // next is laid.
    pane.doc->OnNewDocument();
    pane.Lay(kAxisProfile);
    EXPECT_TRUE(pane.view->Culling());
    EXPECT_TRUE(CullFaceEnabled(*pane.view));

    // The settings page's choice lasts only until the next update.
    PreviewSettings settings = pane.view->Settings();
    settings.culling = 0;
    pane.view->SetSettings(settings);
    pane.doc->UpdateAllViews();
    EXPECT_TRUE(pane.view->Culling());

    // The second-to-last node leaves the axis.
    pane.doc->SetCurrent(pane.doc->Last()->previous);
    // The node moves from (0, 600) to (40, 600) while the last one stays at (0, 700). A check of
    // the last node alone would therefore still find the curve on the axis.
    pane.doc->MoveCurrentNode({40, 600});
    pane.doc->CommitEdit();
    pane.doc->UpdateAllViews();
    EXPECT_FALSE(pane.view->Culling());
    EXPECT_FALSE(CullFaceEnabled(*pane.view));

    // A closed curve is culled even with that node off the axis. No UpdateAllViews follows here,
    // so the toggle itself has to bring the pane up to date.
    pane.doc->ToggleOpenClose();
    EXPECT_TRUE(pane.view->Culling());
    EXPECT_TRUE(CullFaceEnabled(*pane.view));
}

TEST(PreviewPane, LeftDragTurnsTheSolidAndHomeBringsItBack) {
    PreviewHarness pane;
    pane.Open(VORLAN_EXAMPLES "/vase.vor");
    const QImage start = pane.Grab();
    pane.Drag(Qt::LeftButton, {100, 200}, {200, 260});
    // Both angles are the pixels dragged divided by 3.6: 100 / 3.6 = 27.77778 across and 60 / 3.6
    // = 16.66667 down. Drag sends four moves of 25 by 15 pixels, so the parts have to add up to
    // the whole.
    EXPECT_NEAR(pane.view->Camera().Turn(), 27.77778f, 1e-4f);
    EXPECT_NEAR(pane.view->Camera().Tilt(), 16.66667f, 1e-4f);
    const QImage turned = pane.Grab();
    EXPECT_NE(turned, start);
    EXPECT_GT(CountPixels(turned, IsObjectColoured), 1000);

    // With Ctrl held, or with both buttons, a move changes nothing.
    pane.Press(Qt::LeftButton, {0, 0});
    pane.MoveTo(Qt::LeftButton, {300, 0}, Qt::ControlModifier);
    pane.MoveTo(Qt::LeftButton | Qt::RightButton, {300, 300});
    pane.Release(Qt::LeftButton, {300, 300});
    EXPECT_NEAR(pane.view->Camera().Turn(), 27.77778f, 1e-4f);
    // After the release, moves are not a drag.
    pane.MoveTo(Qt::LeftButton, {0, 0});
    EXPECT_NEAR(pane.view->Camera().Turn(), 27.77778f, 1e-4f);

    pane.Key(Qt::Key_Home);
    EXPECT_EQ(pane.view->Camera().Turn(), 0.0f);
    EXPECT_EQ(pane.view->Camera().Tilt(), 0.0f);
    // Any key also sends the keyboard light (here straight from the front), so compare with
    // a start that had a key too.
    PreviewHarness fresh;
    fresh.Open(VORLAN_EXAMPLES "/vase.vor");
    fresh.Key(Qt::Key_Home);
    EXPECT_EQ(pane.Grab(), fresh.Grab());
}

// Shift spins the lathe about its axis; the wheel brings the camera nearer, but not into the
// solid, and does nothing while there is no solid.
TEST(PreviewPane, ShiftDragSpinsAndTheWheelZoomsWithinTheSolidsBounds) {
    PreviewHarness pane;
    // Qt reports a wheel turn in eighths of a degree, 120 to a usual notch. The event goes to the
    // pane directly, unlike the harness's mouse events, which enter through the window.
    const auto wheel = [&](int notches) {
        const QPointF at(200, 200);
        QWheelEvent event(at, pane.view->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane.view, &event);
    };
    wheel(3);
    EXPECT_EQ(pane.view->Camera().Distance(), PreviewCamera::kStartDistance);

    pane.Open(VORLAN_EXAMPLES "/vase.vor");
    const QImage start = pane.Grab();
    // Drag takes no modifiers, so press, move and release are sent one by one. The 90 pixels give
    // 90 / 3.6 = 25 degrees, and all of it has to go to Spin, with Turn left at 0.
    pane.Press(Qt::LeftButton, {100, 100});
    pane.MoveTo(Qt::LeftButton, {190, 100}, Qt::ShiftModifier);
    pane.Release(Qt::LeftButton, {190, 100});
    EXPECT_NEAR(pane.view->Camera().Spin(), 25.0f, 1e-4f);
    EXPECT_EQ(pane.view->Camera().Turn(), 0.0f);
    EXPECT_NE(pane.Grab(), start);

    wheel(2);
    // Two notches scale the distance by 0.9 * 0.9 = 0.81, here from 4 to 3.24.
    EXPECT_NEAR(pane.view->Camera().Distance(), 4.0f * 0.81f, 1e-5f);
    const QImage nearer = pane.Grab();
    EXPECT_GT(CountPixels(nearer, IsObjectColoured), CountPixels(start, IsObjectColoured));
    // At 0.9 a notch, a hundred more would bring the distance to about 0.0001, so the limit taken
    // from the solid's box has to decide the result.
    wheel(100);
    const std::optional<SolidBox> box = pane.view->ShownBox();
    // The box is optional and is dereferenced below, so the test ends here if the pane has none.
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(pane.view->Camera().Distance(), PreviewCamera::NearestWheelDistance(*box), 1e-5);
    EXPECT_GT(CountPixels(pane.Grab(), IsObjectColoured), 0);
}

TEST(PreviewPane, UpStopsAtElevationEighteenWithTheFrontLightToTheSide) {
    PreviewHarness pane;
    pane.Open(VORLAN_EXAMPLES "/vase.vor");
    // More presses than the elevation has room for, so the value has to be held at 18 and not just
    // reached.
    pane.Key(Qt::Key_Up, 20);
    EXPECT_EQ(pane.view->Light().Elevation(), 18);
    GLfloat front[4];
    GLfloat back[4];
    // GL returns light positions in eye coordinates, already transformed by the modelview matrix
    // in force when they were set.
    InContext(*pane.view, [&] {
        glGetLightfv(GL_LIGHT0, GL_POSITION, front);
        glGetLightfv(GL_LIGHT1, GL_POSITION, back);
        return 0;
    });
    EXPECT_NEAR(front[0], 1.0f, 1e-6f);
    EXPECT_NEAR(front[1], 0.0f, 1e-6f);
    EXPECT_NEAR(front[2], 0.0f, 1e-6f);
    EXPECT_NEAR(back[0], -1.0f, 1e-6f);
    EXPECT_NEAR(back[2], 0.0f, 1e-6f);

    // ApplyColours puts the page's positions back.
    pane.view->ApplyColours();
    InContext(*pane.view, [&] {
        glGetLightfv(GL_LIGHT0, GL_POSITION, front);
        return 0;
    });
    EXPECT_EQ((GlVector4{front[0], front[1], front[2], front[3]}), FrontLightPosition(2));
}

TEST(PreviewPane, AnyKeyThatReachesThePaneSendsTheKeyboardLight) {
    // Tab and Shift+Tab too: the pane keeps them instead of passing the focus on to the
    // window's other widgets.
    for (const Qt::Key key : {Qt::Key_Q, Qt::Key_Tab, Qt::Key_Backtab}) {
        // A new pane for each key, because the light sent by one key would still be in place when
        // the next is tested.
        PreviewHarness pane;
        // Gives the focus somewhere else to go. Without a second widget that accepts it, the focus
        // check at the end would prove little for Tab.
        pane.window->addToolBar("Other")->addWidget(new QLineEdit);
        pane.window->activateWindow();
        // Keys enter through the window and go on to its focus widget, so the window has to be
        // active before they are sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.window.get()));
        pane.view->setFocus();
        pane.Lay(kOpenProfile);
        GLfloat front[4];
        GLfloat back[4];
        const auto readLights = [&] {
            InContext(*pane.view, [&] {
                glGetLightfv(GL_LIGHT0, GL_POSITION, front);
                glGetLightfv(GL_LIGHT1, GL_POSITION, back);
                return 0;
            });
        };
        readLights();
        // Laying the curve must leave the page's light in place; only then can the change below be
        // put down to the key.
        ASSERT_EQ((GlVector4{front[0], front[1], front[2], front[3]}), FrontLightPosition(2));
        pane.Key(key);
        readLights();
        // A fourth value of 0 makes a light directional in GL: the front one shines from +z, the
        // back one from the opposite side.
        EXPECT_EQ((GlVector4{front[0], front[1], front[2], front[3]}), (GlVector4{0, 0, 1, 0}))
            << key;
        EXPECT_EQ((GlVector4{back[0], back[1], back[2], back[3]}), (GlVector4{0, 0, -1, 0})) << key;
        EXPECT_EQ(pane.view->window()->focusWidget(), pane.view) << key;
    }
}

TEST(PreviewPane, TheCursorOfADragStaysWhenTheOtherButtonGoesDown) {
    // Hot spots tell the cursors apart: (15, 16) during a distance drag, (11, 18) during a
    // rotation and also when no drag is under way.
    constexpr QPoint kDistanceHotSpot(15, 16);
    constexpr QPoint kRotationHotSpot(11, 18);
    struct Case {
        Qt::MouseButton first;
        QPoint hotSpot;
    };
    for (const Case c :
         {Case{Qt::RightButton, kDistanceHotSpot}, Case{Qt::LeftButton, kRotationHotSpot}}) {
        PreviewHarness pane;
        const Qt::MouseButton second = c.first == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
        pane.Press(c.first, {100, 100});
        EXPECT_EQ(pane.view->cursor().hotSpot(), c.hotSpot);
        // Both buttons are passed as held, since the default would report only the second one as
        // down.
        pane.Press(second, {110, 100}, c.first | second);
        EXPECT_EQ(pane.view->cursor().hotSpot(), c.hotSpot) << c.first;
        // Release reports no button as held, so the whole drag is over, even though only the
        // second button is named. In the right-button case the cursor has to change back here.
        pane.Release(second, {110, 100});
        EXPECT_EQ(pane.view->cursor().hotSpot(), kRotationHotSpot);
    }
}

TEST(PreviewPane, RightDragUpStopsTheCameraAtTheNearestDistance) {
    PreviewHarness pane;
    pane.Open(VORLAN_EXAMPLES "/vase.vor");
    const QImage start = pane.Grab();
    pane.Press(Qt::RightButton, {200, 390});
    EXPECT_EQ(pane.view->cursor().hotSpot(), QPoint(15, 16));
    // Each pixel up takes 0.05 off the distance: 4 - 40 * 0.05 = 2.
    pane.MoveTo(Qt::RightButton, {200, 350});
    EXPECT_NEAR(pane.view->Camera().Distance(), 2.0f, 1e-5f);
    EXPECT_NE(pane.Grab(), start);
    // Another 5350 pixels up would take off 267.5 and put the camera far behind the solid, so the
    // distance stops at 0.01.
    pane.MoveTo(Qt::RightButton, {200, -5000});
    EXPECT_EQ(pane.view->Camera().Distance(), 0.01f);
    pane.Release(Qt::RightButton, {200, -5000});
    EXPECT_EQ(pane.view->cursor().hotSpot(), QPoint(11, 18));

    // The drag starts from the nearest distance: 0.01 + 100000 * 0.05 = 5000.01.
    pane.Drag(Qt::RightButton, {0, 0}, {0, 100000});
    EXPECT_NEAR(pane.view->Camera().Distance(), 5000.01f, 0.01f);
    // Far away the solid shrinks to nothing.
    const QImage far = pane.Grab();
    EXPECT_EQ(CountPixels(far, IsObjectColoured), 0);
}

TEST(PreviewPane, SmoothShadingFlipNormalsAndColours) {
    PreviewHarness pane;
    pane.Open(VORLAN_EXAMPLES "/star.vor");
    const QImage flat = pane.Grab();
    // Reads the shade model from GL at each call, so it can be compared before and after the
    // command.
    const auto shadeModel = [&] {
        return InContext(*pane.view, [] {
            GLint model = 0;
            glGetIntegerv(GL_SHADE_MODEL, &model);
            return model;
        });
    };
    EXPECT_EQ(shadeModel(), GL_FLAT);
    pane.view->Run(PreviewCommand::SmoothShading);
    EXPECT_TRUE(pane.view->SmoothShading());
    EXPECT_EQ(shadeModel(), GL_SMOOTH);
    EXPECT_EQ(pane.view->StateOf(PreviewCommand::SmoothShading), (CommandState{true, true}));
    const QImage smooth = pane.Grab();
    EXPECT_NE(smooth, flat);

    pane.view->Run(PreviewCommand::FlipNormals);
    EXPECT_TRUE(pane.doc->solidSettings.flipNormals);
    EXPECT_NE(pane.Grab(), smooth);
    // Flipping back has to give the very same pixels, so nothing of the first flip may remain in
    // what is drawn.
    pane.view->Run(PreviewCommand::FlipNormals);
    EXPECT_EQ(pane.Grab(), smooth);

    PreviewSettings settings = pane.view->Settings();
    // The low byte is red, so 0x102030 has to appear as red 0x30, green 0x20 and blue 0x10.
    settings.background = 0x102030;
    pane.view->SetSettings(settings);
    pane.view->ApplyColours();
    const QImage image = pane.Grab();
    EXPECT_TRUE(IsColour(image.pixel(1, 1), 0x30, 0x20, 0x10)) << std::hex << image.pixel(1, 1);
}

TEST(PreviewPane, PrismStaysDisabledWhileOpenAndNewGoesBackToTheLathe) {
    PreviewHarness pane;
    pane.Lay(kSquare);
    // The curve is still open, so the command has to be ignored and the choice stay with the
    // lathe.
    pane.view->Run(PreviewCommand::Prism);
    EXPECT_EQ(pane.view->SolidChoice(), Solid::Lathe);

    pane.doc->ToggleOpenClose();
    pane.view->Run(PreviewCommand::Prism);
    const QImage prism = pane.Grab();
    // Opened again: Prism is disabled but the last prism stays until Lathe is chosen.
    pane.doc->ToggleOpenClose();
    EXPECT_EQ(pane.view->StateOf(PreviewCommand::Prism), (CommandState{false, true}));
    EXPECT_EQ(pane.view->SolidChoice(), Solid::Prism);
    EXPECT_EQ(pane.Grab(), prism);

    pane.doc->OnNewDocument();
    pane.doc->UpdateAllViews();
    EXPECT_EQ(pane.view->SolidChoice(), Solid::Lathe);
    // GL never gives a display list the name 0, so 0 here means that no list is held.
    EXPECT_EQ(pane.view->Lists().lathe, 0u);
    const QImage empty = pane.Grab();
    EXPECT_EQ(CountPixels(empty, IsBackground), empty.width() * empty.height());
}

TEST(PreviewPane, ColoursComeFromTheProfileAndAreWrittenBack) {
    MemoryProfile* written = nullptr;
    auto pane = std::make_unique<PreviewHarness>(300, 300, [](MemoryProfile& profile) {
        // With red in the low byte, this is red 0x60, green 0x40 and blue 0x20, and the 0x0000FF
        // below is pure red.
        profile.WriteInt("Settings", "PreviewBGcolor", 0x204060);
        profile.WriteInt("Settings", "PreviewOBJECTcolor", 0x0000FF);
    });
    pane->Lay(kOpenProfile);
    const QImage image = pane->Grab();
    EXPECT_TRUE(IsColour(image.pixel(0, 0), 0x60, 0x40, 0x20));
    // A red solid: red dominates the lit pixels.
    EXPECT_GT(CountPixels(image, [](QRgb p) { return qRed(p) > 60 && qGreen(p) < 0x40; }), 1000);
    EXPECT_EQ(CountPixels(image, IsObjectColoured), 0);

    PreviewSettings settings = pane->view->Settings();
    settings.grid = 0x010203;
    pane->view->SetSettings(settings);
    // The profile belongs to the harness, not to the window, so the pointer stays valid once the
    // window is gone.
    written = &pane->profile;
    // Destroying the window destroys the pane, its child, and by then the pane has to have written
    // its settings. The harness resets the same pointer again in its destructor, which does
    // nothing on an empty one.
    pane->window.reset();
    EXPECT_EQ(written->Stored("Settings", "PreviewGRIDcolor"), std::to_string(0x010203));
    EXPECT_EQ(written->Stored("Settings", "PreviewBGcolor"), std::to_string(0x204060));
    // The test never set this colour, so the white written here is the pane's own default.
    EXPECT_EQ(written->Stored("Settings", "PreviewFRONTLIGHTcolor"), std::to_string(0xFFFFFF));
}

TEST(PreviewPane, ANewContextAfterReparentingRebuildsTheLists) {
    PreviewHarness pane;
    pane.Open(VORLAN_EXAMPLES "/star.vor");
    pane.view->Run(PreviewCommand::Prism);
    pane.view->Run(PreviewCommand::GridPlane);
    const QImage before = pane.Grab();

    QMainWindow other;
    other.resize(400, 400);
    // A QOpenGLWidget moved to another top-level window gets a new context, and list names from
    // the old one can't be relied on there.
    pane.view->setParent(&other);
    other.setCentralWidget(pane.view);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    EXPECT_TRUE(pane.view->HasOpenGl());
    // A nonzero name alone might be left over from the old context; the equal picture below shows
    // that the lists really draw.
    EXPECT_NE(pane.view->Lists().prism, 0u);
    EXPECT_EQ(pane.Grab(), before);
    // Give the pane back to its own window before `other` goes.
    pane.view->setParent(pane.window.get());
    pane.window->setCentralWidget(pane.view);
}

// The solids drawn from vertex buffers look exactly as they do compiled call by call.
TEST(PreviewPane, VertexBuffersDrawTheSamePictureAsTheCalls) {
    struct Case {
        const char* name;
        std::initializer_list<Point> curve;
        bool closed;
        bool prism;
        bool flip;
        bool smooth;
    };
    // The x values run 600, 450, 700, so the outline of the nodes turns inward at (450, 450) and
    // is not convex.
    const std::initializer_list<Point> kDent{
        {200, 200}, {600, 250}, {450, 450}, {700, 700}, {250, 650}};
    const Case cases[] = {
        {"open lathe", kOpenProfile, false, false, false, false},
        {"smooth lathe ring", kDent, true, false, false, true},
        {"flipped smooth lathe", kOpenProfile, false, false, true, true},
        {"prism", kDent, true, true, false, false},
        {"flipped smooth prism", kDent, true, true, true, true},
    };
    for (const Case& c : cases) {
        PreviewHarness pane;
        pane.Lay(c.curve, c.closed);
        if (c.flip)
            pane.view->Run(PreviewCommand::FlipNormals);
        if (c.smooth)
            pane.view->Run(PreviewCommand::SmoothShading);
        // Prism has to follow Lay, because the command is refused until the curve is closed.
        if (c.prism)
            pane.view->Run(PreviewCommand::Prism);
        // Turned and tilted, so that walls, caps and inner faces all show.
        pane.Drag(Qt::LeftButton, {150, 150}, {230, 200});
        const QImage arrays = pane.Grab();
        // Same pane, same camera and same document, so only the way of drawing can make the
        // pictures differ.
        pane.view->SetSurfaceDrawing(SurfaceDrawing::Immediate);
        const QImage calls = pane.Grab();
        // Two empty pictures would be equal too, so the solid has to cover more than a fiftieth of
        // the pane.
        EXPECT_GT(CountPixels(arrays, IsObjectColoured), arrays.width() * arrays.height() / 50)
            << c.name;
        EXPECT_EQ(arrays, calls) << c.name;
    }
}

// The second field of Linux's statm is the number of resident pages, counted here as 4096 bytes
// each; the first, the total size, is read only to get past it.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// New and Open hand the pane a fresh document each time: its lists, buffers and meshes of the
// one before must go, or a long session grows without end.
TEST(PreviewPane, AThousandDocumentsOpenedAndClosedLeaveNothingBehind) {
    PreviewHarness pane;
    const auto openAndClose = [&pane] {
        pane.Open(VORLAN_EXAMPLES "/star.vor");
        pane.view->Run(PreviewCommand::Prism);
        (void)pane.Grab();
        // The round ends on an empty document and an update, which is when the pane has to let go
        // of the star's lists and meshes.
        pane.doc->OnNewDocument();
        pane.doc->UpdateAllViews();
    };
    // List names that still name a list, up to the newest the pane holds.
    const auto liveLists = [&pane] {
        // The newest of the pane's three names bounds the search. If old lists were kept, their
        // names would stay taken, later ones would climb, and the count would grow with them.
        const GLuint newest = std::max(
            {pane.view->Lists().lathe, pane.view->Lists().prism, pane.view->Lists().prismCap});
        return InContext(*pane.view, [newest] {
            int count = 0;
            // Starts at 1 because 0 never names a list.
            for (GLuint name = 1; name <= newest; ++name)
                count += glIsList(name) == GL_TRUE ? 1 : 0;
            return count;
        });
    };
    // Fifty rounds first, so that memory taken once on early use is already part of `before`.
    for (int i = 0; i < 50; ++i)
        openAndClose();
    pane.Open(VORLAN_EXAMPLES "/star.vor");
    // Counted with the star open, the same state as in the final count, so the two must be equal.
    const int listsOfOne = liveLists();
    const std::size_t before = ResidentBytes();
    for (int i = 0; i < 1000; ++i)
        openAndClose();
    const std::size_t after = ResidentBytes();
    pane.Open(VORLAN_EXAMPLES "/star.vor");
    EXPECT_EQ(liveLists(), listsOfOne);
    // The 4 MiB allowed over 1000 rounds is about 4 KiB a document, so a steady loss much above
    // that would show.
    EXPECT_LT(after, before + 4 * 1024 * 1024) << before << " -> " << after;
}

} // namespace
