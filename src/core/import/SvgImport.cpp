#include "core/import/SvgImport.h"

#include "core/import/SvgReader.h"

#include <algorithm>
#include <limits>

namespace {

std::string NameList(const std::vector<SvgShape>& shapes) {
    std::string list;
    for (const SvgShape& shape : shapes)
        list += (list.empty() ? "" : ", ") + shape.name;
    return list;
}

// The samples moved and scaled so that the shape's box starts at the area's top left and its
// larger side is `size` units.
bool PlaceInArea(FitInput& input, double size) {
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const FitPoint& p : input.samples) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double extent = std::max(right - left, bottom - top);
    if (!(extent > 0))
        return false;
    for (FitPoint& p : input.samples)
        p = {(p.x - left) * size / extent, (p.y - top) * size / extent};
    return true;
}

} // namespace

Imported<Curve> ImportSvgText(std::string_view text, const ImportOptions& options) {
    auto read = ReadSvgShapes(text);
    if (!read)
        return read.error;
    std::vector<SvgShape>& shapes = *read.value;
    if (shapes.empty())
        return ImportError{0, 0, "the drawing holds no path or shape"};
    auto chosen = shapes.begin();
    if (!options.name.empty()) {
        chosen = std::find_if(shapes.begin(), shapes.end(),
                              [&](const SvgShape& shape) { return shape.name == options.name; });
        if (chosen == shapes.end())
            return ImportError{0, 0,
                               "the drawing holds no shape named " + options.name + " (it holds " +
                                   NameList(shapes) + ")"};
    } else if (shapes.size() > 1) {
        return ImportError{
            0, 0, "the drawing holds several shapes, choose one by its name: " + NameList(shapes)};
    }
    FitInput& input = chosen->samples;
    if (!PlaceInArea(input, options.size))
        return ImportError{0, 0, "the shape " + chosen->name + " has no size"};
    Curve curve = FitCatmullRom(input, options.tolerance);
    if (curve.closed && curve.points.size() < 3)
        return ImportError{0, 0, "the outline is too small to make a closed curve"};
    return curve;
}

Imported<std::vector<std::string>> SvgShapeNames(std::string_view text) {
    const auto read = ReadSvgShapes(text);
    if (!read)
        return read.error;
    std::vector<std::string> names;
    for (const SvgShape& shape : *read.value)
        names.push_back(shape.name);
    return names;
}
