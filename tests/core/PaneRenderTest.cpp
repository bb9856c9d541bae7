// The render of the 3D pane frames the solid as the pane does: the pane's mesh seen through
// the pane's camera and projection, and POV-Ray's object (its control points' curve, turned
// or swept, stood on the floor) seen through the scene's camera, fill the same part of the
// picture, for either mapping and wherever the camera has been dragged.
#include "core/render/PaneRender.h"

#include "CurveOf.h"
#include "ScriptedPrompt.h"
#include "core/curve/SampleCurve.h"
#include "core/export/Mapping.h"
#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

const Curve kVase =
    CurveOf({{150, 950}, {120, 880}, {260, 700}, {300, 520}, {170, 300}, {210, 140}, {240, 100}});
const Curve& kStar = StarOutline();
constexpr double kF = 2.7474774194546216; // 1 / tan(20 degrees)

// The bounds start inside out, so the first point taken sets all four of them and each later one
// can only widen the frame.
struct Frame {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    void Take(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// As OpenGL draws the pane: glRotate by the tilt about x, then the turn about y, then the
// spin about z, the camera at the distance, gluPerspective of 40 degrees on a square picture.
void TakeThroughPane(const PreviewCamera& camera, SceneVector q, Frame& frame) {
    const double spin = camera.Spin() * std::numbers::pi / 180;
    const double turn = camera.Turn() * std::numbers::pi / 180;
    const double tilt = camera.Tilt() * std::numbers::pi / 180;
    // OpenGL multiplies each rotation on the right of the ones before, so the last one issued, the
    // spin, reaches the point first. The turn and the tilt then act on its result; another order
    // would give another picture.
    const SceneVector p{std::cos(spin) * q.x - std::sin(spin) * q.y,
                        std::sin(spin) * q.x + std::cos(spin) * q.y, q.z};
    const SceneVector a{std::cos(turn) * p.x + std::sin(turn) * p.z, p.y,
                        std::cos(turn) * p.z - std::sin(turn) * p.x};
    // The eye looks along negative z, so a point in front of it has a negative e.z once the
    // distance is taken off, and the division below uses -e.z as the depth.
    const SceneVector e{a.x, std::cos(tilt) * a.y - std::sin(tilt) * a.z,
                        std::sin(tilt) * a.y + std::cos(tilt) * a.z - camera.Distance()};
    frame.Take(kF * e.x / -e.z, kF * e.y / -e.z);
}

// The point's offset from the camera is measured along the camera's own axes. The back axis points
// away from the view, hence the minus sign for the depth. Dividing fovy by 360 instead of 180
// halves the angle while turning it into radians: 40 degrees gives the tangent of 20, the same as
// kF.
void TakeThroughScene(const SceneCamera& camera, SceneVector p, Frame& frame) {
    const SceneVector v{p.x - camera.location.x, p.y - camera.location.y, p.z - camera.location.z};
    const auto dot = [&](SceneVector w) { return v.x * w.x + v.y * w.y + v.z * w.z; };
    const double depth = -dot(camera.back);
    const double f = 1 / std::tan(camera.fovy * std::numbers::pi / 360);
    frame.Take(f * dot(camera.right) / depth, f * dot(camera.up) / depth);
}

// The picture runs from -1 to 1 both ways, so 2e-3 is a thousandth of its width, about one pixel
// in a picture 1000 pixels wide.
void ExpectSameFrame(const Frame& pane, const Frame& scene, const std::string& what) {
    EXPECT_NEAR(pane.left, scene.left, 2e-3) << what;
    EXPECT_NEAR(pane.right, scene.right, 2e-3) << what;
    EXPECT_NEAR(pane.bottom, scene.bottom, 2e-3) << what;
    EXPECT_NEAR(pane.top, scene.top, 2e-3) << what;
}

// Plays a drag in two moves: the first goes to (dx, dy) with the turning button, the second only
// dDistance further down with the right button. Keeping x the same in the second move leaves the
// sideways travel to the first.
PreviewCamera Dragged(int dx, int dy, int dDistance, DragButton turning = DragButton::Left,
                      StartView start = StartView::EndOn) {
    PreviewCamera camera(start);
    camera.Press(0, 0);
    camera.Move(dx, dy, turning);
    camera.Move(dx, dy + dDistance, DragButton::Right);
    return camera;
}

// The measure is kept beside the options because Mapping::For and StandOnFloor need both, and they
// must be the ones the look was made from.
struct Render {
    PovOptions options;
    CurveMeasure measure;
    SceneLook look;
};

// Takes the steps of a render in order: measure the curve, derive the pane's options from the
// exported ones, then place the camera for those options. The conic sweep is switched on
// beforehand so that the prism test can see PaneOptions switch it off.
Render RenderOf(CurveView curve, Solid solid, PovMapping mapping, const PreviewCamera& camera,
                const SolidSettings& settings) {
    PovOptions exported;
    exported.mapping = mapping;
    exported.conicSweep = true; // the pane's prism is straight, and so is the render's
    const CurveMeasure measure = MeasureCurve(curve, CurveSettings{});
    PaneView view{solid, camera, {}};
    const PovOptions options = PaneOptions(curve, exported, view, settings, measure);
    return {options, measure, PaneLook(curve, options, measure, view)};
}

TEST(PaneRender, TheLatheFillsThePicturesFrameAsInThePane) {
    const SolidSettings settings;
    for (const PovMapping mapping : {PovMapping::Proportional, PovMapping::Normalize})
        for (const PreviewCamera& camera :
             {PreviewCamera{}, Dragged(120, 300, 10), Dragged(-500, -90, -30),
              Dragged(200, 40, 5, DragButton::ShiftLeft, StartView::Side)}) {
            const Render render = RenderOf(kVase, Solid::Lathe, mapping, camera, settings);
            Mesh mesh;
            // The mesh uses 360 and the settings' steps, and the scene loop below samples the same
            // steps at 360 angles. With coarser sampling on one side, the two outlines would
            // differ by more than the tolerance allows for the camera.
            ASSERT_EQ(BuildLatheMesh(kVase, {360, settings.steps, false}, mesh),
                      BuildResult::Built);
            Frame pane;
            // Vertices are enough: the projection keeps straight edges straight, so the extremes
            // of the picture lie on vertices.
            for (std::uint32_t i = 0; i < mesh.VertexCount(); ++i) {
                const MeshVector p = mesh.Position(i);
                TakeThroughPane(camera, {p.x, p.y, p.z}, pane);
            }
            // POV-Ray's lathe turns the control points' curve about its y axis.
            const Mapping map = *Mapping::For(render.options, render.measure);
            const SceneStand stand = StandOnFloor(kVase, render.options, render.measure);
            Frame scene;
            SampleCurve<double>(
                kVase, settings.steps, Direction::Forward, SampleMode::EndInclusive,
                [&](double x, double y) {
                    // The drawing's y grows downwards, and both branches make v grow upwards. With
                    // TurnsYUp it is the height over the base line, so a point on that line gets
                    // 0; otherwise y is only negated, and the stand's lift brings the solid to the
                    // floor.
                    const double u = x * map.MeshScale(1);
                    const double v = map.TurnsYUp() ? (map.BaseLine() - y) * map.MeshScale(1)
                                                    : -y * map.MeshScale(1);
                    // One full turn about the y axis in steps of a degree: u is the radius, and
                    // the height stays the same.
                    for (int j = 0; j < 360; ++j) {
                        const double a = j * std::numbers::pi / 180;
                        TakeThroughScene(render.look.camera,
                                         {u * std::cos(a), v + stand.lift, u * std::sin(a)}, scene);
                    }
                });
            ExpectSameFrame(pane, scene,
                            "tilt " + std::to_string(camera.Tilt()) + " turn " +
                                std::to_string(camera.Turn()) + " spin " +
                                std::to_string(camera.Spin()));
        }
}

// The height of 0.7 is set through the settings alone, so the frames agree only if the mesh and
// the options' sweepHeight both take it from there.
TEST(PaneRender, ThePrismFillsThePicturesFrameAsInThePaneWithThePanesDepth) {
    SolidSettings settings;
    settings.extrusionHeight = 0.7f;
    for (const PovMapping mapping : {PovMapping::Proportional, PovMapping::Normalize})
        for (const PreviewCamera& camera : {Dragged(60, -40, 0), Dragged(400, 200, 20),
                                            Dragged(150, -90, 0, DragButton::ShiftLeft)}) {
            const Render render = RenderOf(kStar, Solid::Prism, mapping, camera, settings);
            EXPECT_FALSE(render.options.conicSweep);
            Mesh mesh;
            ASSERT_EQ(BuildPrismMesh(kStar, settings.Prism(), mesh), BuildResult::Built);
            Frame pane;
            for (std::uint32_t i = 0; i < mesh.VertexCount(); ++i) {
                const MeshVector p = mesh.Position(i);
                TakeThroughPane(camera, {p.x, p.y, p.z}, pane);
            }
            // POV-Ray's prism: the outline in x-z swept along y, turned up to stand.
            const Mapping map = *Mapping::For(render.options, render.measure);
            const SceneStand stand = StandOnFloor(kStar, render.options, render.measure);
            // Turning the prism up is a quarter turn about x, which takes (u, h, v) to (u, v, -h)
            // or, the other way round, to (u, -v, h). One sign therefore serves both the height
            // and the depth; changing it in only one place would mirror the solid.
            const double up = map.TurnsYUp() ? 1 : -1;
            Frame scene;
            SampleCurve<double>(kStar, settings.steps, Direction::Forward, SampleMode::EndInclusive,
                                [&](double x, double y) {
                                    const double u = x * map.MeshScale(1);
                                    const double v = map.TurnsYUp()
                                                         ? (map.BaseLine() - y) * map.MeshScale(1)
                                                         : y * map.MeshScale(1);
                                    // The sweep is straight, so the walls run between the two end
                                    // outlines and cannot reach beyond them in the picture.
                                    for (const double h : {0.0, double(render.options.sweepHeight)})
                                        TakeThroughScene(render.look.camera,
                                                         {u, up * v + stand.lift, -up * h}, scene);
                                });
            ExpectSameFrame(pane, scene, "prism, turn " + std::to_string(camera.Turn()));
        }
}

TEST(PaneRender, TheFilesAreTheExportsTextAndItsSceneOrTheExportsRefusal) {
    // One prompt serves both calls, so the count of one message at the end also shows that the
    // successful render asked and reported nothing.
    ScriptedPrompt prompt;
    const PaneView view{Solid::Prism, PreviewCamera{}, {}};
    PovOptions options;
    options.objectName = "star";
    const auto files =
        PaneRenderFiles(kStar, CurveSettings{}, options, SolidSettings{}, view, prompt);
    ASSERT_TRUE(files);
    // A search backwards from position 0 can match only there, so this checks that the text begins
    // with the line.
    EXPECT_EQ(files->include.rfind("// File generated by VorlanEditor v1.2\n", 0), 0u);
    EXPECT_NE(files->include.find("#declare star = \nprism{"), std::string::npos);
    // The two texts depend on each other: the scene includes the other one by its file name and
    // then uses the object by the name declared there.
    EXPECT_NE(files->scene.find("#include \"render.inc\"\n"), std::string::npos);
    EXPECT_NE(files->scene.find("\tstar\n\trotate <90, 0, 0>\n"), std::string::npos);

    const Curve open = CurveOf({{100, 100}, {200, 200}, {300, 100}, {400, 300}});
    // A refusal yields no files at all, and the user gets the export's own message, leading blanks
    // included.
    EXPECT_FALSE(PaneRenderFiles(open, CurveSettings{}, options, SolidSettings{}, view, prompt));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "   PRISM primitive needs a closed curve!");
}

} // namespace
