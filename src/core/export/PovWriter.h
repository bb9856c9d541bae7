// The POV-Ray writer: the curve's nodes as the control points of a `lathe`, `prism` or `sor`
// inside a "#declare", for a file or for the clipboard, after the checks that keep POV-Ray
// from refusing the text.
#pragma once

#include "core/curve/CurveSettings.h"
#include "core/export/CurveMeasure.h"
#include "core/export/PovOptions.h"
#include "core/model/Curve.h"
#include "core/model/Solid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Mapping;
class Prompt;

enum class PovRoute { File, Clipboard };

// Runs the checks of a route for a primitive (the clipboard's is the preview's shape, lathe
// or prism), each refusal a message through the prompt; the measure when the export may go
// on. Nothing is created or changed here.
std::optional<CurveMeasure> ValidatePovExport(CurveView curve, const CurveSettings& sampling,
                                              const PovOptions& options, PovRoute route,
                                              PovPrimitive primitive, Prompt& prompt);

// The text of a route with bare line feeds; the measure is ValidatePovExport's.
std::string PovText(CurveView curve, const PovOptions& options, PovRoute route,
                    PovPrimitive primitive, const CurveMeasure& measure);

// A control point as POV-Ray reads it from the text, in the export's coordinates.
struct PovPoint {
    double u;
    double v;
};
// Every control point the text lists, in its order (a closed curve's first three repeated at
// the end).
std::vector<PovPoint> PovControlPoints(CurveView curve, const Mapping& mapping);

// The text that Edit > Copy puts on the clipboard for the preview's solid, or nothing when
// the curve is refused.
std::optional<std::string> PovClipboardText(CurveView curve, const CurveSettings& sampling,
                                            const PovOptions& options, Solid shape, Prompt& prompt);
