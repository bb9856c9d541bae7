// The VRML 2.0 writer: the sampled curve as the cross-section of an `Extrusion` swept once
// around a circle, a solid of revolution, with a `Material` from the export options.
#pragma once

#include "core/export/VrmlOptions.h"
#include "core/model/Curve.h"

#include <string>

class Prompt;

struct VrmlText {
    std::string text;       // with bare line feeds
    bool axisFault = false; // a cross-section point has x < 0 or y < 0 in editor coordinates
};

// The world for a curve of four nodes or more, with the DEF name as given.
VrmlText BuildVrmlText(CurveView curve, const std::string& defName, const VrmlOptions& options);

// Writes the world to the path, replacing the file in one piece, and warns afterwards when
// part of the profile lies left of the axis. The DEF name is made a valid VRML name. A
// curve without nodes writes nothing and says nothing; one of fewer than four nodes has no
// cross-section and is refused. False when nothing was written.
bool WriteVrmlFile(CurveView curve, const std::string& path, const std::string& defName,
                   const VrmlOptions& options, Prompt& prompt);
