/*
 * Picks one shape of a drawing, places it in the requested area and fits a curve to it, or lists
 * the names to pick from. ReadSvgShapes supplies the samples for both, and its error is passed on
 * unchanged; the errors made here carry 0, 0, as they concern no single spot in the text. Placing
 * comes before fitting, so the tolerance applies to the curve at its placed size.
 */
#include "core/import/SvgImport.h"

#include "core/import/SvgReader.h"

#include <algorithm>

namespace {

std::string NameList(const std::vector<SvgShape>& shapes) {
    std::string list;
    for (const SvgShape& shape : shapes)
        list += (list.empty() ? "" : ", ") + shape.name;
    return list;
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
        // Two elements may carry the same id; the first in the drawing is taken.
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
    if (!PlaceInArea(input.samples, options.size, false))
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
