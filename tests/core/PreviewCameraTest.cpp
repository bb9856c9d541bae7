// The preview's mouse camera and keyboard lights: the drag factors, the nearest distance,
// the capture rules, and the light direction the arrow keys give.
#include "core/preview/PreviewCamera.h"

#include "core/preview/KeyboardLight.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(PreviewCamera, LeftDragTurnsAndTiltsByTheDegreeFactor) {
    PreviewCamera camera;
    camera.Press(50, 50);
    EXPECT_EQ(camera.Move(150, 50, DragButton::Left), MoveEffect::Repaint);
    EXPECT_NEAR(camera.Turn(), 27.77778f, 1e-4f);
    EXPECT_EQ(camera.Tilt(), 0.0f);
    EXPECT_EQ(camera.Move(150, 14, DragButton::Left), MoveEffect::Repaint);
    EXPECT_NEAR(camera.Tilt(), -10.0f, 0.0001f);
    // A drag across 1296 pixels turns the solid once.
    PreviewCamera once;
    once.Press(0, 0);
    once.Move(1296, 0, DragButton::Left);
    EXPECT_NEAR(once.Turn(), 360.0f, 0.001f);
    EXPECT_EQ(camera.Distance(), 4.0f);

    camera.ResetTurnAndTilt();
    EXPECT_EQ(camera.Turn(), 0.0f);
    EXPECT_EQ(camera.Tilt(), 0.0f);
}

TEST(PreviewCamera, RightDragMovesTheCameraButNeverNearerThanTheLimit) {
    struct Case {
        int dy;
        float distance;
    };
    for (const Case c : {Case{20, 5.0f}, Case{-20, 3.0f}, Case{-79, 0.05f}, Case{-80, 0.01f},
                         Case{-100000, 0.01f}, Case{100000, 5004.0f}}) {
        PreviewCamera camera;
        camera.Press(10, 500);
        EXPECT_EQ(camera.Move(10, 500 + c.dy, DragButton::Right), MoveEffect::Reproject);
        EXPECT_NEAR(camera.Distance(), c.distance, 1e-4f * c.distance) << c.dy;
        EXPECT_EQ(camera.Turn(), 0.0f);
    }
}

TEST(PreviewCamera, MovesCountOnlyWhileCapturedAndEachStepStartsFromTheLast) {
    PreviewCamera camera;
    EXPECT_EQ(camera.Move(100, 100, DragButton::Left), MoveEffect::None);
    EXPECT_EQ(camera.Turn(), 0.0f);
    EXPECT_FALSE(camera.Release());

    camera.Press(0, 0);
    EXPECT_TRUE(camera.Captured());
    // Two buttons or a modifier: no change, but the position moves on and the pane repaints.
    EXPECT_EQ(camera.Move(36, 0, DragButton::Other), MoveEffect::Repaint);
    EXPECT_EQ(camera.Turn(), 0.0f);
    EXPECT_EQ(camera.LastX(), 36);
    camera.Move(72, 0, DragButton::Left);
    EXPECT_NEAR(camera.Turn(), 10.0f, 1e-5f);

    EXPECT_TRUE(camera.Release());
    EXPECT_EQ(camera.LastX(), -1);
    EXPECT_EQ(camera.LastY(), -1);
    EXPECT_EQ(camera.Move(500, 0, DragButton::Left), MoveEffect::None);
    EXPECT_NEAR(camera.Turn(), 10.0f, 1e-5f);
}

TEST(KeyboardLight, ElevationStopsAtEighteenStepsEitherWay) {
    KeyboardLight up;
    for (int i = 0; i < 20; ++i)
        up.Press(PreviewKey::Up);
    EXPECT_EQ(up.Elevation(), 18);
    const auto front = up.FrontPosition();
    EXPECT_NEAR(front[0], 1.0f, 1e-6f);
    EXPECT_NEAR(front[1], 0.0f, 1e-6f);
    EXPECT_NEAR(front[2], 0.0f, 1e-6f);
    EXPECT_EQ(front[3], 0.0f);
    const auto back = up.BackPosition();
    EXPECT_NEAR(back[0], -1.0f, 1e-6f);
    EXPECT_NEAR(back[2], 0.0f, 1e-6f);

    KeyboardLight down;
    for (int i = 0; i < 40; ++i)
        down.Press(PreviewKey::Down);
    EXPECT_EQ(down.Elevation(), -18);
}

TEST(KeyboardLight, AzimuthRunsRoundWithTheSignOfItsDirection) {
    KeyboardLight left;
    for (int i = 0; i < 72; ++i)
        left.Press(PreviewKey::Left);
    EXPECT_EQ(left.Azimuth(), 0);

    KeyboardLight right;
    for (int i = 0; i < 71; ++i)
        right.Press(PreviewKey::Right);
    EXPECT_EQ(right.Azimuth(), -71);
    right.Press(PreviewKey::Right);
    EXPECT_EQ(right.Azimuth(), 0);

    // Up 9 (45 degrees off the axis) and Left 18 (90 degrees round it).
    KeyboardLight light;
    for (int i = 0; i < 9; ++i)
        light.Press(PreviewKey::Up);
    for (int i = 0; i < 18; ++i)
        light.Press(PreviewKey::Left);
    const auto d = light.FrontDirection();
    EXPECT_NEAR(d[0], 0.0, 1e-12);
    EXPECT_NEAR(d[1], std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(d[2], std::sqrt(0.5), 1e-12);
}

TEST(KeyboardLight, OtherKeysKeepTheDirectionWhichStartsAlongTheViewAxis) {
    KeyboardLight light;
    light.Press(PreviewKey::Home);
    light.Press(PreviewKey::Other);
    EXPECT_EQ(light.Azimuth(), 0);
    EXPECT_EQ(light.Elevation(), 0);
    EXPECT_EQ(light.FrontPosition(), (std::array<float, 4>{0, 0, 1, 0}));
    EXPECT_EQ(light.BackPosition(), (std::array<float, 4>{-0.0f, -0.0f, -1, 0}));
}

} // namespace
