// A curve from one shape of an SVG drawing: its samples fitted with Catmull-Rom nodes and
// placed by the shape's own bounding box into the area, proportions kept.
#pragma once

#include "core/import/CurveImport.h"

#include <string>
#include <string_view>
#include <vector>

// The shape named by the options, or the drawing's only one; a closed subpath makes a closed
// curve. SVG's y runs down the page as the editor's does.
Imported<Curve> ImportSvgText(std::string_view text, const ImportOptions& options);

// The names of the drawing's shapes, in the drawing's order, for the user to pick from.
Imported<std::vector<std::string>> SvgShapeNames(std::string_view text);
