// What the VRML export dialog holds: the material's colours and the geometry's densities,
// preset for every export and checked against the ranges the dialog accepts.
#pragma once

#include "core/settings/SettingsTable.h"

#include <cstdint>
#include <optional>
#include <string>

struct VrmlOptions {
    // Colour references, 0x00BBGGRR.
    std::uint32_t emissiveColour = static_cast<std::uint32_t>(settings::vrml::Emissive.fallback);
    std::uint32_t specularColour = static_cast<std::uint32_t>(settings::vrml::Specular.fallback);
    std::uint32_t pigmentColour = static_cast<std::uint32_t>(settings::vrml::Pigment.fallback);
    std::int32_t sections = settings::vrml::Sections.fallback;
    std::int32_t steps = settings::vrml::Steps.fallback;
    float shininess = static_cast<float>(settings::vrml::Shininess.fallback);
    float transparency = static_cast<float>(settings::vrml::Transparency.fallback);
    std::int32_t smoothingAngle = settings::vrml::SmoothingAngle.fallback; // degrees
    bool flipNormals = false;
    std::int32_t holeRadius = settings::vrml::HoleRadius.fallback; // editor units

    // The presets of a new export: the defaults above, flip normals as the solids have it.
    static VrmlOptions Presets(bool flipNormals);
};

// The dialog's range message for the first value, in the dialog's order, that it would not
// accept; nothing when every value is accepted.
std::optional<std::string> VrmlOptionsProblem(const VrmlOptions& options);
