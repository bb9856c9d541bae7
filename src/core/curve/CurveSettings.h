// How finely the curve is sampled where the editor draws it, hit-tests it and the POV-Ray
// export measures it (the "Editor" page's curve steps, kept in the profile as "EditorSteps").
#pragma once

#include "core/settings/SettingsTable.h"

struct CurveSettings {
    int steps = settings::EditorSteps.fallback;

    friend bool operator==(const CurveSettings&, const CurveSettings&) = default;
};
