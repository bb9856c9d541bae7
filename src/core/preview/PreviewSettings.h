// The preview's settings that the settings sheet edits: five colours kept in the profile,
// the two light positions and the back-face culling switch (neither of them stored), and
// the camera's start view and drag, kept in the profile.
#pragma once

#include "core/preview/PreviewCamera.h"

#include <cstdint>

class Profile;

struct PreviewSettings {
    std::uint32_t background = 0;
    std::uint32_t grid = 0;
    std::uint32_t object = 0;
    std::uint32_t frontLight = 0;
    std::uint32_t backLight = 0;
    // Indexes into the light position table (see PreviewLighting.h); -1 when none is chosen.
    int frontLightPosition = 2;
    int backLightPosition = 5;
    // Decided anew by every rebuild of the solids; the sheet's choice lasts until then.
    int culling = 0;
    StartView startView = StartView::EndOn;
    bool turntableDrag = false;

    // The five colours, read and written in the same key order.
    void LoadColours(const Profile& profile);
    void SaveColours(Profile& profile) const;
    // The start view and the drag, after the colours.
    void LoadCameraChoices(const Profile& profile);
    void SaveCameraChoices(Profile& profile) const;
};
