/*
 * Supplies the export's starting values and checks edited ones against the ranges in the settings
 * table, stopping at the first value out of range.
 */
#include "core/export/VrmlOptions.h"

VrmlOptions VrmlOptions::Presets(bool flipNormals) {
    VrmlOptions options;
    options.flipNormals = flipNormals;
    return options;
}

// The order of the tests decides which message appears when several values are wrong. The colours
// and the flip flag have no range and pass unchecked.
std::optional<std::string> VrmlOptionsProblem(const VrmlOptions& options) {
    namespace vrml = settings::vrml;
    if (!vrml::Sections.Accepts(options.sections))
        return RangeMessage(vrml::Sections);
    if (!vrml::Steps.Accepts(options.steps))
        return RangeMessage(vrml::Steps);
    if (!vrml::Shininess.Accepts(options.shininess))
        return RangeMessage(vrml::Shininess);
    if (!vrml::Transparency.Accepts(options.transparency))
        return RangeMessage(vrml::Transparency);
    if (!vrml::SmoothingAngle.Accepts(options.smoothingAngle))
        return RangeMessage(vrml::SmoothingAngle);
    if (!vrml::HoleRadius.Accepts(options.holeRadius))
        return RangeMessage(vrml::HoleRadius);
    return std::nullopt;
}
