// The settings of the preview's solids: the "3D Object" page's sections, steps and extrusion
// height (kept in the profile) and the flip-normals switch of the preview toolbar, which the
// VRML export also presets from.
#pragma once

#include "core/mesh/LatheMesh.h"
#include "core/mesh/PrismMesh.h"
#include "core/settings/SettingsTable.h"

struct SolidSettings {
    int sections = settings::Sections.fallback;
    int steps = settings::PreviewSteps.fallback;
    float extrusionHeight = static_cast<float>(settings::ExtrusionHeight.fallback);
    bool flipNormals = false;

    LatheParameters Lathe() const { return {sections, steps, flipNormals}; }
    PrismParameters Prism() const { return {steps, extrusionHeight, flipNormals}; }
    friend bool operator==(const SolidSettings&, const SolidSettings&) = default;
};
