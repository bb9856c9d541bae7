#include "core/preview/PreviewSettings.h"

#include "core/platform/Profile.h"
#include "core/settings/SettingsTable.h"

#include <utility>

namespace {

using ColorField = std::uint32_t PreviewSettings::*;

// The keys in their profile order, each with the field it fills.
constexpr std::pair<const IntSetting*, ColorField> kColorKeys[] = {
    {&settings::PreviewBGcolor, &PreviewSettings::background},
    {&settings::PreviewGRIDcolor, &PreviewSettings::grid},
    {&settings::PreviewOBJECTcolor, &PreviewSettings::object},
    {&settings::PreviewFRONTLIGHTcolor, &PreviewSettings::frontLight},
    {&settings::PreviewBACKLIGHTcolor, &PreviewSettings::backLight},
};

} // namespace

void PreviewSettings::LoadColors(const Profile& profile) {
    for (const auto& [setting, field] : kColorKeys)
        this->*field = static_cast<std::uint32_t>(
            setting->Clamp(profile.GetInt(setting->section, setting->key, setting->fallback)));
}

void PreviewSettings::SaveColors(Profile& profile) const {
    for (const auto& [setting, field] : kColorKeys)
        profile.WriteInt(setting->section, setting->key, static_cast<int>(this->*field));
}
