/*
 * Makes the two POV-Ray texts that draw what the 3D pane shows: the solid, and a scene that looks
 * at it through the pane's camera. The export's checks run first, because the measure they return
 * is needed by every later step. The export's options are then fitted to the pane's solid, and the
 * camera is carried from its own frame to the solid's and on into the scene's. The camera must be
 * worked out from those fitted options, since their primitive and sweep height decide where the
 * solid lies.
 */
#include "core/render/PaneRender.h"

#include "core/export/Mapping.h"
#include "core/export/PovWriter.h"
#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"

#include <cassert>

namespace {

// A vector of the camera's frame back in the solid's.
SceneVector FromCamera(const PreviewCamera& camera, SceneVector v) {
    const MeshVector s = camera.ToSolid({v.x, v.y, v.z});
    return {s.x, s.y, s.z};
}

// From the pane's frame into the scene's: the same scale on every axis and a shift, with the
// lathe's axis, the pane's z, turned up onto the scene's y.
class PaneToScene {
public:
    PaneToScene(double scale, SceneVector shift, bool lathe)
        : m_scale(scale), m_shift(shift), m_lathe(lathe) {}

    // For the lathe (0, 0, 1) becomes (0, 1, 0) and (0, 1, 0) becomes (0, 0, -1): a quarter turn
    // about x, not a mirroring. No scale or shift is applied, so unit vectors stay unit vectors.
    SceneVector Direction(SceneVector v) const { return m_lathe ? SceneVector{v.x, v.z, -v.y} : v; }
    // Turned first, then scaled, then shifted, as the shift is already in scene units. With scale
    // 2, shift (0, 5, 0) and the lathe's turn, (1, 0, 3) goes to (2, 11, 0).
    SceneVector Point(SceneVector p) const {
        const SceneVector d = Direction(p);
        return {m_scale * d.x + m_shift.x, m_scale * d.y + m_shift.y, m_scale * d.z + m_shift.z};
    }

private:
    double m_scale;
    SceneVector m_shift;
    bool m_lathe;
};

// The scene height of an editor height before the stand's lift.
double SceneHeight(const Mapping& mapping, double y) {
    const double k = mapping.MeshScale(1.0);
    // With k = 0.1 and a base line of 100, y = 40 comes to 6 where y turns up and to -4 where it
    // does not. Either way a larger y lies lower.
    return mapping.TurnsYUp() ? (static_cast<double>(mapping.BaseLine()) - y) * k : -y * k;
}

PaneToScene PaneFrameInScene(CurveView curve, const PovOptions& options,
                             const CurveMeasure& measure) {
    const std::optional<Mapping> mapping = Mapping::For(options, measure);
    assert(mapping && "the render needs a measure that ValidatePovExport accepted");
    const double k = mapping->MeshScale(1.0);
    const double lift = StandOnFloor(curve, options, measure).lift;
    if (options.primitive == PovPrimitive::Lathe) {
        const LatheFrame frame = LatheFrameOf(curve);
        // The shift is where the pane's origin lands: on the scene's y axis, at the height of the
        // frame's middle.
        return {k * frame.scale, {0, SceneHeight(*mapping, frame.midHeight) + lift, 0}, true};
    }
    const NodeFrame<double> frame = PrismFrameOf(curve);
    // The sweep lies behind the floor's x axis where y turns up, in front of it otherwise.
    const double sweep = options.sweepHeight;
    // The pane's origin goes to the middle of the sweep, hence the half: a sweep of 4 puts it at z
    // = -2 where y turns up, at 2 otherwise.
    return {k * frame.scale,
            {k * frame.centreX, SceneHeight(*mapping, frame.centreY) + lift,
             mapping->TurnsYUp() ? -sweep / 2 : sweep / 2},
            false};
}

} // namespace

PovOptions PaneOptions(CurveView curve, const PovOptions& exportOptions, const PaneView& view,
                       const SolidSettings& solid, const CurveMeasure& measure) {
    PovOptions options = exportOptions;
    // PaneRenderFiles writes the scene as a text of its own.
    options.scene = false;
    if (view.solid == Solid::Lathe) {
        options.primitive = PovPrimitive::Lathe;
        return options;
    }
    options.primitive = PovPrimitive::Prism;
    options.conicSweep = false;
    const std::optional<Mapping> mapping = Mapping::For(options, measure);
    assert(mapping && "the render needs a measure that ValidatePovExport accepted");
    // The factor before the extrusion height is the scale PaneFrameInScene gives the prism, so
    // depth and outline keep the pane's proportions: 0.1 * 50 * 2 makes a sweep of 10.
    options.sweepHeight = static_cast<float>(mapping->MeshScale(1.0) * PrismFrameOf(curve).scale *
                                             solid.extrusionHeight);
    return options;
}

SceneLook PaneLook(CurveView curve, const PovOptions& options, const CurveMeasure& measure,
                   const PaneView& view) {
    const PaneToScene scene = PaneFrameInScene(curve, options, measure);
    const PreviewCamera& camera = view.camera;
    const SceneVector back = FromCamera(camera, {0, 0, 1});
    const double d = camera.Distance();
    // The eye stands at the camera's distance from the pane's origin, along the direction pointing
    // back from the view. It is a point and takes scale and shift; the three axes are directions
    // and must take neither.
    const SceneCamera sceneCamera{scene.Point({back.x * d, back.y * d, back.z * d}),
                                  scene.Direction(FromCamera(camera, {1, 0, 0})),
                                  scene.Direction(FromCamera(camera, {0, 1, 0})),
                                  scene.Direction(back), PreviewCamera::kFieldOfView};
    return LookThrough(sceneCamera, view.style);
}

std::optional<RenderFiles> PaneRenderFiles(CurveView curve, const CurveSettings& sampling,
                                           const PovOptions& exportOptions,
                                           const SolidSettings& solid, const PaneView& view,
                                           Prompt& prompt) {
    // The checks are made for the solid the pane shows, whatever primitive the export options
    // name.
    const PovPrimitive primitive =
        view.solid == Solid::Prism ? PovPrimitive::Prism : PovPrimitive::Lathe;
    const auto measure =
        ValidatePovExport(curve, sampling, exportOptions, PovRoute::File, primitive, prompt);
    if (!measure)
        return std::nullopt;
    const PovOptions options = PaneOptions(curve, exportOptions, view, solid, *measure);
    // Both texts come from the same options and measure, so that the camera fits the object. The
    // scene is given the name under which the first text has to be saved.
    return RenderFiles{PovText(curve, options, PovRoute::File, options.primitive, *measure),
                       PovSceneText(curve, options, *measure,
                                    PaneLook(curve, options, *measure, view), kRenderInclude)};
}
