/*
 * Moves the preview's colours and camera choices between PreviewSettings and the profile. The
 * colours go through one table of keys and fields, so loading and saving cannot differ in keys or
 * order, while the two camera keys are handled singly. Numbers are clamped on loading and written
 * as they are on saving.
 */
#include "core/preview/PreviewSettings.h"

#include "core/platform/Profile.h"
#include "core/settings/SettingsTable.h"

#include <utility>

namespace {

using ColourField = std::uint32_t PreviewSettings::*;

// The keys in their profile order, each with the field it fills.
constexpr std::pair<const IntSetting*, ColourField> kColourKeys[] = {
    {&settings::PreviewBackgroundColour, &PreviewSettings::background},
    {&settings::PreviewGridColour, &PreviewSettings::grid},
    {&settings::PreviewObjectColour, &PreviewSettings::object},
    {&settings::PreviewFrontLightColour, &PreviewSettings::frontLight},
    {&settings::PreviewBackLightColour, &PreviewSettings::backLight},
};

} // namespace

void PreviewSettings::LoadColours(const Profile& profile) {
    // The clamp comes before the cast, so it judges the number as read and not its unsigned form,
    // in which -1 would be 4294967295.
    for (const auto& [setting, field] : kColourKeys)
        this->*field = static_cast<std::uint32_t>(
            setting->Clamp(profile.GetInt(setting->section, setting->key, setting->fallback)));
}

void PreviewSettings::SaveColours(Profile& profile) const {
    for (const auto& [setting, field] : kColourKeys)
        profile.WriteInt(setting->section, setting->key, static_cast<int>(this->*field));
}

void PreviewSettings::LoadCameraChoices(const Profile& profile) {
    const auto read = [&profile](const IntSetting& setting) {
        return setting.Clamp(profile.GetInt(setting.section, setting.key, setting.fallback));
    };
    // The cast checks nothing itself, so the setting's range has to match the enumerators of
    // StartView.
    startView = static_cast<StartView>(read(settings::PreviewStartView));
    turntableDrag = read(settings::PreviewTurntable) != 0;
}

void PreviewSettings::SaveCameraChoices(Profile& profile) const {
    const IntSetting& start = settings::PreviewStartView;
    const IntSetting& turntable = settings::PreviewTurntable;
    profile.WriteInt(start.section, start.key, static_cast<int>(startView));
    profile.WriteInt(turntable.section, turntable.key, turntableDrag ? 1 : 0);
}
