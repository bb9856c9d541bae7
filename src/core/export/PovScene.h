// The ready scene beside a POV-Ray export: NAME.pov includes NAME.inc, stands its object
// upright on a floor at y = 0, and gives it a camera, lights and a colour, so that
// `povray NAME.pov` renders it as it is. The export's own coordinates differ by primitive:
// the lathe's y runs down under the proportional mapping, the prism lies in the x-z plane
// and the sor stands upright; each gets its own turn and the lift that puts its lowest point,
// as POV-Ray draws the control points the text lists, on the floor.
#pragma once

#include "core/export/CurveMeasure.h"
#include "core/export/PovOptions.h"
#include "core/model/Curve.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SceneVector {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct SceneBox {
    SceneVector low;
    SceneVector high;
};

// How the export's object stands on the floor: turned (y mirrored, or a quarter turn about x
// either way), then lifted, filling `box` in the scene.
struct SceneStand {
    enum class Turn { None, MirrorY, QuarterBack, QuarterForward };
    Turn turn = Turn::None;
    double lift = 0;
    SceneBox box;
};

// Needs a measure that ValidatePovExport accepted for the options' primitive.
SceneStand StandOnFloor(CurveView curve, const PovOptions& options, const CurveMeasure& measure);

// A perspective camera by its place and its unit axes: right and up across the picture,
// back away from what it looks at; fovy is the vertical angle of view in degrees. The scene's
// width follows the picture's proportions.
struct SceneCamera {
    SceneVector location;
    SceneVector right{1, 0, 0};
    SceneVector up{0, 1, 0};
    SceneVector back{0, 0, -1};
    double fovy = 40;
};

// A light infinitely far away, shining from `toward` (a direction, any length).
struct SceneLight {
    SceneVector toward;
    std::uint32_t colour = 0xFFFFFF;
};

// Colour references (0x00BBGGRR); the object's highlight takes the first light's colour.
struct SceneLook {
    SceneCamera camera;
    std::vector<SceneLight> lights;
    std::uint32_t background = 0;
    std::uint32_t object = 0xFFFFFF;
    std::uint32_t floor = 0x777777;
};

// The lights and colours of a look, each light given in the camera's frame (x right, y up,
// z towards the viewer), so that they move with whatever camera the look gets.
struct SceneStyle {
    struct Light {
        SceneVector fromCamera;
        std::uint32_t colour;
    };
    std::vector<Light> lights;
    std::uint32_t background = 0;
    std::uint32_t object = 0xFFFFFF;
    std::uint32_t floor = 0x777777;
};

SceneLook LookThrough(const SceneCamera& camera, const SceneStyle& style);

// A camera in front of the box and a little above it that takes in all of it, whatever the
// picture's proportions.
SceneCamera FramingCamera(const SceneBox& box);

// The scene's text with bare line feeds. `include` is the export's file name as the scene
// names it, beside it.
std::string PovSceneText(CurveView curve, const PovOptions& options, const CurveMeasure& measure,
                         const SceneLook& look, std::string_view include);

// NAME.pov beside the export NAME.inc; nothing when the export is itself named .pov, which the
// scene would replace.
std::optional<std::string> ScenePathFor(std::string_view exportPath);
inline constexpr const char* kSceneOverExport =
    "   The scene would replace the export itself!\nName the export .inc to write the scene "
    "beside it.";
