// The render of the 3D pane: the preview's solid as POV-Ray draws it, in the ready scene, seen
// from where the pane's camera stands, with the same direction and framing, under the pane's
// lights and in its colours.
#pragma once

#include "core/curve/CurveSettings.h"
#include "core/export/PovOptions.h"
#include "core/export/PovScene.h"
#include "core/model/Curve.h"
#include "core/model/Solid.h"
#include "core/preview/PreviewCamera.h"
#include "core/preview/SolidSettings.h"

#include <optional>
#include <string>

class Prompt;

// What the pane shows: its solid, camera, and the style of its lights and colours.
struct PaneView {
    Solid solid = Solid::Lathe;
    PreviewCamera camera;
    SceneStyle style;
};

// The export's options for the pane's solid: the export's mapping, name and switches, but the
// solid's own primitive, and for a prism the pane's straight extrusion of the pane's depth.
PovOptions PaneOptions(CurveView curve, const PovOptions& exportOptions, const PaneView& view,
                       const SolidSettings& solid, const CurveMeasure& measure);

// The pane's camera and lights moved into the scene: whatever the pane shows at a point of
// its solid, the scene shows at the same point of the stood-up object.
SceneLook PaneLook(CurveView curve, const PovOptions& options, const CurveMeasure& measure,
                   const PaneView& view);

// The two files a render needs, named kRenderInclude and kRenderScene in its folder.
struct RenderFiles {
    std::string include;
    std::string scene;
};
inline constexpr const char* kRenderInclude = "render.inc";
inline constexpr const char* kRenderScene = "render.pov";
inline constexpr const char* kRenderPicture = "render.png";

// After the export's checks for the pane's solid (whose refusals go through the prompt).
std::optional<RenderFiles> PaneRenderFiles(CurveView curve, const CurveSettings& sampling,
                                           const PovOptions& exportOptions,
                                           const SolidSettings& solid, const PaneView& view,
                                           Prompt& prompt);
