#include "core/editor/EditorSettings.h"

#include "core/platform/Profile.h"
#include "core/settings/SettingsTable.h"

namespace {

int Read(const Profile& profile, const IntSetting& setting) {
    return setting.Clamp(profile.GetInt(setting.section, setting.key, setting.fallback));
}

void Write(Profile& profile, const IntSetting& setting, int value) {
    profile.WriteInt(setting.section, setting.key, value);
}

} // namespace

EditorSettings EditorSettings::Read(const Profile& profile) {
    EditorSettings s{};
    s.backgroundColor = static_cast<std::uint32_t>(::Read(profile, settings::BGcolor));
    s.penColor = static_cast<std::uint32_t>(::Read(profile, settings::PENcolor));
    s.gridColor = static_cast<std::uint32_t>(::Read(profile, settings::GRIDcolor));
    s.drawPolygon = ::Read(profile, settings::DrawPolygon);
    s.penSize = ::Read(profile, settings::PenSize);
    s.gridSize = ::Read(profile, settings::GridSize);
    return s;
}

void EditorSettings::Write(Profile& profile) const {
    ::Write(profile, settings::BGcolor, static_cast<int>(backgroundColor));
    ::Write(profile, settings::PENcolor, static_cast<int>(penColor));
    ::Write(profile, settings::GRIDcolor, static_cast<int>(gridColor));
    ::Write(profile, settings::DrawPolygon, drawPolygon);
    ::Write(profile, settings::PenSize, penSize);
    ::Write(profile, settings::GridSize, gridSize);
}
