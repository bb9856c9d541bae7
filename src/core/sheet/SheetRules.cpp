/*
 * Holds the tables that tie each edit box to its value, its setting and its checks, and the
 * arithmetic of the spin buttons. SheetBoxes and VrmlBoxes hand out the tables as spans, whose
 * rules BoxText and TakeBoxText take one at a time. For a spin, SpinStart turns the box's text
 * into a position and SpinStepped moves it. No state is kept here, so the last position comes from
 * the caller.
 */
#include "core/sheet/SheetRules.h"

#include "core/export/Identifiers.h"

#include <algorithm>
#include <cmath>

namespace {

using Rule = BoxRule<SheetValues>;
using VrmlRule = BoxRule<VrmlOptions>;

// The order of the entries is the order of checking, so moving one can change which refusal the
// user sees first. Each lambda captures nothing, which lets it become the plain function pointer
// that BoxRule stores.
constexpr Rule kEditorBoxes[] = {
    {.control = "EditorCurveSteps",
     .kind = BoxKind::Integer,
     .integer = settings::EditorSteps,
     .integerField = [](SheetValues& v) { return &v.editor.curveSteps; }},
    {.control = "GridSize",
     .kind = BoxKind::Integer,
     .integer = settings::GridSize,
     .integerField = [](SheetValues& v) { return &v.editor.gridSize; }},
    {.control = "PenSize",
     .kind = BoxKind::Integer,
     .integer = settings::PenSize,
     .integerField = [](SheetValues& v) { return &v.editor.penSize; }},
    {.control = "UndoLevels",
     .kind = BoxKind::Integer,
     .integer = settings::UndoLevels,
     .integerField = [](SheetValues& v) { return &v.editor.undoLevels; }},
};

constexpr Rule kObjectBoxes[] = {
    {.control = "ObjectCurveSteps",
     .kind = BoxKind::Integer,
     .integer = settings::PreviewSteps,
     .integerField = [](SheetValues& v) { return &v.object.curveSteps; }},
    {.control = "Sections",
     .kind = BoxKind::Integer,
     .integer = settings::Sections,
     .integerField = [](SheetValues& v) { return &v.object.sections; }},
    {.control = "ObjectExtrusionHeight",
     .kind = BoxKind::Number,
     .number = settings::ExtrusionHeight,
     .numberField = [](SheetValues& v) { return &v.object.extrusionHeight; }},
};

constexpr Rule kPovBoxes[] = {
    {.control = "ObjectName",
     .kind = BoxKind::Text,
     .maxLength = settings::kObjectNameMaxLength,
     .textField = [](SheetValues& v) { return &v.pov.objectName; },
     .textProblem = PovIdentifierProblem},
    {.control = "PovExtrusionHeight",
     .kind = BoxKind::Number,
     .number = settings::SweepHeight,
     .numberField = [](SheetValues& v) { return &v.pov.extrusionHeight; }},
    {.control = "ProportionalFactor",
     .kind = BoxKind::Integer,
     .integer = settings::ProportionalFactor,
     .integerField = [](SheetValues& v) { return &v.pov.proportionalFactor; }},
};

constexpr VrmlRule kVrmlBoxes[] = {
    {.control = "VrmlSections",
     .kind = BoxKind::Integer,
     .integer = settings::vrml::Sections,
     .integerField = [](VrmlOptions& o) { return &o.sections; }},
    {.control = "VrmlSteps",
     .kind = BoxKind::Integer,
     .integer = settings::vrml::Steps,
     .integerField = [](VrmlOptions& o) { return &o.steps; }},
    {.control = "Shininess",
     .kind = BoxKind::Number,
     .number = settings::vrml::Shininess,
     .numberField = [](VrmlOptions& o) { return &o.shininess; }},
    {.control = "Transparency",
     .kind = BoxKind::Number,
     .number = settings::vrml::Transparency,
     .numberField = [](VrmlOptions& o) { return &o.transparency; }},
    {.control = "SmoothingAngle",
     .kind = BoxKind::Integer,
     .integer = settings::vrml::SmoothingAngle,
     .integerField = [](VrmlOptions& o) { return &o.smoothingAngle; }},
    {.control = "HoleRadius",
     .kind = BoxKind::Integer,
     .integer = settings::vrml::HoleRadius,
     .integerField = [](VrmlOptions& o) { return &o.holeRadius; }},
};

} // namespace

int SpinStart(std::string_view text, int lastPosition, const SpinRange& range) {
    const auto value = ParseNumber(text);
    if (!value)
        return lastPosition;
    // Clamping happens while the value is still a double, so a huge number is brought into range
    // before the cast to int. With ExtrusionHeight's spin of 0 to 20, "0.5" starts at 0 and "35"
    // at 20.
    return static_cast<int>(std::clamp(std::trunc(*value), static_cast<double>(range.min),
                                       static_cast<double>(range.max)));
}

int SpinStepped(int position, int steps, bool heldASecond, const SpinRange& range) {
    const long long step = range.accelerates && heldASecond ? kAcceleratedStep : 1;
    // The sum is taken in long long so that a position near the int limits cannot overflow before
    // it is brought back into range.
    const long long target = static_cast<long long>(position) + step * steps;
    // A wrapping spin lands exactly on the other end, however far the step went past: from 90 in 0
    // to 90, one step up gives 0.
    if (range.wraps) {
        if (target > range.max)
            return range.min;
        if (target < range.min)
            return range.max;
    }
    // An accelerating ProportionalFactor spin held at 998 aims for 1003 and stops at 1000.
    return static_cast<int>(std::clamp<long long>(target, range.min, range.max));
}

std::span<const BoxRule<SheetValues>> SheetBoxes(SheetPage page) {
    switch (page) {
    case SheetPage::Editor:
        return kEditorBoxes;
    case SheetPage::Object:
        return kObjectBoxes;
    case SheetPage::Environment:
        return {};
    case SheetPage::Pov:
        return kPovBoxes;
    }
    return {};
}

std::span<const BoxRule<VrmlOptions>> VrmlBoxes() {
    return kVrmlBoxes;
}

std::optional<PovEnabling> PrimitiveEnabling(int primitive) {
    // Sor is taken as the highest primitive, so the cast below sees only numbers from 0 up to it;
    // one added after Sor would get no switches until this bound moves.
    if (primitive < 0 || primitive > static_cast<int>(PovPrimitive::Sor))
        return std::nullopt;
    return SwitchesOf(static_cast<PovPrimitive>(primitive));
}
