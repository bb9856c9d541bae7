// The POV-Ray export's file route: the checked text written to its file and, when the options
// ask for it, the ready scene beside it.
#pragma once

#include "core/curve/CurveSettings.h"
#include "core/export/PovOptions.h"
#include "core/export/PovScene.h"
#include "core/model/Curve.h"

#include <string>

class Prompt;

// Validates the curve for the options' primitive and writes the file, replacing it in one
// piece, and with the options' scene switch the ready scene beside it in the style's colours
// and lights; false when refused or when a file could not be written (the user was told).
bool WritePovFile(CurveView curve, const CurveSettings& sampling, const PovOptions& options,
                  const SceneStyle& style, const std::string& path, Prompt& prompt);
