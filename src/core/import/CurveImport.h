// Curves from text: a POV-Ray object turned back into nodes through the export's mapping, or
// a list of measured points, each read by the format its file name ends with.
#pragma once

#include "core/export/PovOptions.h"
#include "core/import/ImportError.h"
#include "core/import/PovReader.h"
#include "core/model/Curve.h"
#include "core/settings/SettingsTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ImportOptions {
    // The mapping the text was written with: Proportional with its factor in thousandths, or
    // Normalize, which kept no scale, so the curve comes back with its larger side `size`
    // units and its lowest point at y = size. A sor is always read as Normalize wrote it.
    PovMapping mapping = PovMapping::Proportional;
    int proportionalFactor = 1;
    int size = settings::import::Size.fallback;
    // How far, in editor units, a fitted curve may stray from the original.
    double tolerance = settings::import::Tolerance.fallback;
    // Which object of several; empty when the text holds one.
    std::string name;
};

// The object's nodes: a cubic spline's and a sor's points are the nodes themselves, exactly
// as the export wrote them; the other splines are sampled and fitted.
Imported<Curve> PovBlockCurve(const PovBlock& block, const ImportOptions& options);

// What the object is, for a list to choose from: "lathe, cubic_spline, 12 points".
std::string DescribeBlock(const PovBlock& block);

// The object of the text named by the options, or its only one.
Imported<Curve> ImportPovText(std::string_view text, const ImportOptions& options);

// A list of points, "x y" or "x,y" a line, `#` starting a comment: a curve through them,
// fitted and placed by their bounding box into the 1000 x 1000 area with y turned downward
// (an open list keeps its distance from the axis x = 0); the first point repeated at the end
// closes it. A list that starts with the line NodeListText writes holds nodes as they are.
Imported<Curve> ImportPointText(std::string_view text, const ImportOptions& options);

// The nodes as such a list: a first line saying whether the curve is closed, then "x y" per
// node, a closed curve's first node again at the end.
std::string NodeListText(CurveView curve);

// One of the objects a text holds, for the user to pick by its name.
struct ImportObject {
    std::string name;
    std::string description; // what it is: "lathe, cubic_spline, 12 points, line 3"
};

// The objects of a POV-Ray text, named as ImportOptions::name takes them.
Imported<std::vector<ImportObject>> PovTextObjects(std::string_view text);

// The readers by the file name's ending, for the dialogs' filters and the command line.
struct ImportFormat {
    std::string_view extension; // without its dot
    std::string_view description;
    std::string_view noun; // what a file of the format is, for messages: "a list of points"
    Imported<Curve> (*read)(std::string_view text, const ImportOptions& options);
    // The objects of a text of several, for the user to pick from; null for a list of points.
    Imported<std::vector<ImportObject>> (*objects)(std::string_view text);
    // Whether the text was written through the POV-Ray export's mapping, which the options'
    // mapping and factor undo.
    bool mapped;
};
std::span<const ImportFormat> ImportFormats();
// The format of a path by its ending, in any case; null when no reader takes it.
const ImportFormat* ImportFormatFor(std::string_view path);
