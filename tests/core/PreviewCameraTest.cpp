// The preview's mouse camera and keyboard lights: the drag factors, the nearest distance,
// the capture rules, the turntable drag, the wheel's bounds, the menu's views and Fit, and
// the light direction the arrow keys give.
#include "core/preview/PreviewCamera.h"

#include "core/preview/KeyboardLight.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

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

    camera.Home();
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

MeshVector Sum(MeshVector a, MeshVector b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

void ExpectVector(MeshVector actual, MeshVector expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6) << what;
}

// A drag of several steps with one button state.
void DragBy(PreviewCamera& camera, std::initializer_list<std::pair<int, int>> steps,
            DragButton button) {
    int x = 500, y = 500;
    camera.Press(x, y);
    for (const auto& [dx, dy] : steps) {
        x += dx;
        y += dy;
        camera.Move(x, y, button);
    }
    camera.Release();
}

// The frame's rotations, as glRotatef multiplies them in, are what ToView applies.
TEST(PreviewCamera, TheFramesRotationsAreTheViewsAndToSolidUndoesThem) {
    PreviewCamera camera;
    DragBy(camera, {{70, -30}}, DragButton::Left);
    DragBy(camera, {{-45, 80}}, DragButton::ShiftLeft);
    ASSERT_EQ(camera.RotationCount(), 3);
    const MeshVector p{0.3, -0.7, 0.45};
    MeshVector v = p;
    const auto rotations = camera.Rotations();
    for (int i = camera.RotationCount() - 1; i >= 0; --i) {
        const CameraRotation& r = rotations[static_cast<std::size_t>(i)];
        const double a = r.degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
        const MeshVector k{r.x, r.y, r.z};
        const double dot = k.x * v.x + k.y * v.y + k.z * v.z;
        const MeshVector cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
        // Rodrigues' formula: OpenGL's rotation by the right hand about the axis.
        v = Sum(Sum({c * v.x, c * v.y, c * v.z}, {s * cross.x, s * cross.y, s * cross.z}),
                {(1 - c) * dot * k.x, (1 - c) * dot * k.y, (1 - c) * dot * k.z});
    }
    ExpectVector(camera.ToView(p), v, "ToView");
    ExpectVector(camera.ToSolid(camera.ToView(p)), p, "ToSolid");
    // Without a spin the frame turns and tilts as it always has.
    EXPECT_EQ(PreviewCamera().RotationCount(), 2);
}

// Once the solid's axis stands upright on the screen (the side start, Front or Side, or
// tilted up from end-on), turntable drags keep it upright: every point of the axis shows on
// the pane's vertical centre line. The plain drag tumbles it off.
TEST(PreviewCamera, TurntableDragsKeepTheProjectedAxisVertical) {
    struct Case {
        const char* what;
        StartView start;
        std::optional<CameraView> view;
        bool turntableSetting;
        DragButton button;
        std::initializer_list<std::pair<int, int>> steps;
        bool upright;
    };
    using enum DragButton;
    const Case cases[] = {
        {"side start, sideways", StartView::Side, {}, false, ShiftLeft, {{40, 0}, {200, 0}}, true},
        {"side start, spin and tilt",
         StartView::Side,
         {},
         false,
         ShiftLeft,
         {{90, 35}, {-300, -70}},
         true},
        {"front, spin", StartView::EndOn, CameraView::Front, false, ShiftLeft, {{517, 3}}, true},
        {"side view, spin", StartView::EndOn, CameraView::Side, false, ShiftLeft, {{-77, 0}}, true},
        {"end-on, tilted up then spun",
         StartView::EndOn,
         {},
         false,
         ShiftLeft,
         {{0, -324}, {150, 0}, {33, 12}},
         true},
        {"the setting: a plain drag spins", StartView::Side, {}, true, Left, {{250, 20}}, true},
        {"the setting: Shift tumbles", StartView::Side, {}, true, ShiftLeft, {{250, 20}}, false},
        {"plain drag tumbles", StartView::Side, {}, false, Left, {{250, 20}}, false},
    };
    for (const Case& c : cases) {
        PreviewCamera camera(c.start);
        camera.SetTurntableDrag(c.turntableSetting);
        if (c.view)
            camera.Look(*c.view);
        DragBy(camera, c.steps, c.button);
        double farthestOff = 0.0;
        for (const double z : {-0.5, -0.2, 0.3, 0.5})
            farthestOff = std::max(farthestOff, std::abs(camera.Project({0, 0, z}, 1.0).x));
        if (c.upright)
            EXPECT_LT(farthestOff, 1e-6) << c.what;
        else
            EXPECT_GT(farthestOff, 0.05) << c.what;
        // The turntable changes the spin and the tilt, never the turn.
        EXPECT_EQ(camera.Turn() == 0.0f, c.upright) << c.what;
    }
}

// The views' directions in the solid's frame: where the viewer stands and which way is up.
TEST(PreviewCamera, TheViewsAndHomeLookFromTheirSides) {
    struct Case {
        const char* what;
        PreviewCamera camera;
        MeshVector viewer;
        MeshVector up;
    };
    const auto looking = [](CameraView view) {
        PreviewCamera camera;
        DragBy(camera, {{123, -45}}, DragButton::Left);
        DragBy(camera, {{-60, 10}}, DragButton::ShiftLeft);
        camera.Look(view);
        return camera;
    };
    const auto home = [](StartView start) {
        PreviewCamera camera(start);
        DragBy(camera, {{123, -45}}, DragButton::Left);
        DragBy(camera, {{-60, 10}}, DragButton::ShiftLeft);
        camera.Home();
        return camera;
    };
    const Case cases[] = {
        {"front", looking(CameraView::Front), {0, -1, 0}, {0, 0, 1}},
        {"side", looking(CameraView::Side), {1, 0, 0}, {0, 0, 1}},
        {"top", looking(CameraView::Top), {0, 0, 1}, {0, 1, 0}},
        {"home end-on", home(StartView::EndOn), {0, 0, 1}, {0, 1, 0}},
        {"home from the side", home(StartView::Side), {0, -1, 0}, {0, 0, 1}},
        {"a fresh start", PreviewCamera{}, {0, 0, 1}, {0, 1, 0}},
        {"a fresh start from the side", PreviewCamera(StartView::Side), {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        ExpectVector(c.camera.ToSolid({0, 0, 1}), c.viewer, std::string(c.what) + " viewer");
        ExpectVector(c.camera.ToSolid({0, 1, 0}), c.up, std::string(c.what) + " up");
        EXPECT_EQ(c.camera.Distance(), PreviewCamera::kStartDistance) << c.what;
    }
    // The original start: no turn, no tilt, and the frame as it has always been.
    EXPECT_EQ(PreviewCamera{}.Tilt(), 0.0f);
    EXPECT_EQ(PreviewCamera{}.Turn(), 0.0f);
}

const SolidBox kVaseBox{{-0.6, -0.6, -0.5}, {0.6, 0.6, 0.5}};
const SolidBox kWideBox{{-1.3, -1.1, -0.2}, {1.2, 1.3, 0.15}};
const SolidBox kOffCentreBox{{0.1, -0.2, -0.9}, {1.4, 0.3, 0.4}};

double Radius(const SolidBox& box) {
    double r = 0.0;
    for (const double x : {box.min.x, box.max.x})
        for (const double y : {box.min.y, box.max.y})
            for (const double z : {box.min.z, box.max.z})
                r = std::max(r, std::sqrt(x * x + y * y + z * z));
    return r;
}

// The wheel stops before the box's bounding sphere reaches the near plane and before the
// solid shrinks to a speck (or leaves the far plane); from outside the bounds it only moves
// back towards them.
TEST(PreviewCamera, TheWheelZoomsWithinTheBoxsBounds) {
    for (const SolidBox& box : {kVaseBox, kWideBox, kOffCentreBox}) {
        const double r = Radius(box);
        const double nearest = PreviewCamera::NearestWheelDistance(box);
        const double farthest = PreviewCamera::FarthestWheelDistance(box);
        EXPECT_GE(nearest - r, PreviewCamera::kNearPlane);
        EXPECT_LE(farthest + r, PreviewCamera::kFarPlane);
        // The solid still covers a good part of the pane at the farthest.
        EXPECT_GT(r / farthest * 2.7474774, 0.1);

        PreviewCamera camera;
        EXPECT_TRUE(camera.Wheel(1, box));
        EXPECT_NEAR(camera.Distance(), 4.0 * 0.9, 1e-5);
        EXPECT_TRUE(camera.Wheel(-1.5, box)); // a touchpad's part of a notch
        EXPECT_NEAR(camera.Distance(), 4.0 * std::pow(0.9, -0.5), 1e-5);
        for (int i = 0; i < 100; ++i)
            camera.Wheel(1, box);
        EXPECT_NEAR(camera.Distance(), nearest, 1e-5);
        EXPECT_FALSE(camera.Wheel(1, box));
        for (int i = 0; i < 200; ++i)
            camera.Wheel(-1, box);
        EXPECT_NEAR(camera.Distance(), farthest, 1e-4);
        EXPECT_FALSE(camera.Wheel(-3, box));

        // The right drag knows no upper bound; the wheel then comes back step by step.
        PreviewCamera dragged;
        DragBy(dragged, {{0, 8000}}, DragButton::Right);
        const float far = dragged.Distance();
        EXPECT_FALSE(dragged.Wheel(-1, box));
        EXPECT_TRUE(dragged.Wheel(1, box));
        EXPECT_NEAR(dragged.Distance(), far * 0.9, 1e-2);
        // And from inside the nearest it only goes back out.
        PreviewCamera close;
        DragBy(close, {{0, -79}}, DragButton::Right);
        EXPECT_FALSE(close.Wheel(1, box));
        EXPECT_TRUE(close.Wheel(-1, box));
        EXPECT_GT(close.Distance(), 0.05f);
    }
}

// Fit brings the camera as near as the box allows: every corner inside the pane, in front of
// the near plane, and one of them at the margin.
TEST(PreviewCamera, FitContainsTheSolidsBox) {
    const auto corners = [](const SolidBox& box) {
        std::vector<MeshVector> all;
        for (const double x : {box.min.x, box.max.x})
            for (const double y : {box.min.y, box.max.y})
                for (const double z : {box.min.z, box.max.z})
                    all.push_back({x, y, z});
        return all;
    };
    for (const SolidBox& box : {kVaseBox, kWideBox, kOffCentreBox})
        for (const double aspect : {1.0, 0.4, 2.5})
            for (const int view : {0, 1, 2, 3}) {
                PreviewCamera camera;
                if (view < 3)
                    camera.Look(static_cast<CameraView>(view));
                else
                    DragBy(camera, {{80, 140}}, DragButton::Left);
                DragBy(camera, {{0, 300}}, DragButton::Right);
                camera.Fit(box, aspect);
                double reach = 0.0;
                for (const MeshVector& corner : corners(box)) {
                    const PreviewCamera::Projected p = camera.Project(corner, aspect);
                    EXPECT_GT(p.depth, PreviewCamera::kNearPlane);
                    EXPECT_LE(std::abs(p.x), PreviewCamera::kFitMargin + 1e-6);
                    EXPECT_LE(std::abs(p.y), PreviewCamera::kFitMargin + 1e-6);
                    reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
                }
                EXPECT_NEAR(reach, PreviewCamera::kFitMargin, 1e-3)
                    << "aspect " << aspect << " view " << view;
            }
}

TEST(PreviewCamera, TheBoxOfAMeshHoldsEveryPosition) {
    EXPECT_FALSE(BoxOf(Mesh{}).has_value());
    Mesh mesh;
    mesh.Prepare(3, 0, 0);
    mesh.AddVertex({0.5, -1, 2}, {});
    mesh.AddVertex({-0.25, 3, 0}, {});
    mesh.AddVertex({0, 0, -4}, {});
    const std::optional<SolidBox> box = BoxOf(mesh);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->min, (MeshVector{-0.25, -1, -4}));
    EXPECT_EQ(box->max, (MeshVector{0.5, 3, 2}));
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
