// Reads the shapes of an SVG drawing as dense samples for the Catmull-Rom fit: every path,
// polygon, polyline, line, rectangle, circle and ellipse, each subpath on its own, with the
// transforms of its groups applied. The XML and the path data are parsed by SVG++ over
// RapidXML NS; the curves (arcs and quadratics as cubics) are sampled here.
#pragma once

#include "core/import/CurveFit.h"
#include "core/import/ImportError.h"

#include <string>
#include <string_view>
#include <vector>

struct SvgShape {
    // The element's id, or "shape N" (the Nth in the drawing) for one without; a later
    // subpath adds "#2", "#3", ...
    std::string name;
    // In the drawing's user units after its transforms, y downward as in the editor; the
    // breaks are the corners between segments.
    FitInput samples;
};

Imported<std::vector<SvgShape>> ReadSvgShapes(std::string_view text);
