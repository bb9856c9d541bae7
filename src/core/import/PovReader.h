// Reads the `lathe`, `prism` and `sor` objects of a POV-Ray text, as the exports write them and
// as people do: declared by name or bare, with comments, any spline type and the objects' own
// switches. Anything else in the text is refused with its line and column.
#pragma once

#include "core/export/PovOptions.h"
#include "core/export/PovWriter.h"
#include "core/import/ImportError.h"

#include <string>
#include <string_view>
#include <vector>

// POV-Ray's default for the lathe and the prism is the linear spline.
enum class PovSpline { Linear, Quadratic, Cubic, Bezier };

struct PovBlock {
    // The identifier after #declare, or, for a bare object, "lathe@LINE".
    std::string name;
    PovPrimitive primitive = PovPrimitive::Lathe;
    PovSpline spline = PovSpline::Linear;
    std::vector<PovPoint> points;
    double height1 = 0;
    double height2 = 1;
    bool conicSweep = false;
    bool open = false;
    bool sturm = false;
    // Where the object's keyword stands, for the refusals that concern it as a whole.
    int line = 0;
    int column = 0;
};

Imported<std::vector<PovBlock>> ReadPovBlocks(std::string_view text);

// A POV-Ray number as the scene language writes it: digits with an optional point and exponent,
// a leading point allowed; false for anything else. Shared with the point lists.
bool ReadPovNumber(std::string_view text, double& value);
