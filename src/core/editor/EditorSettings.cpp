/*
 * Moves the editor's settings between the profile and a plain struct, with one table entry per
 * value that supplies its section, key, fallback and range; reading and writing go through the
 * same entries.
 */
#include "core/editor/EditorSettings.h"

#include "core/platform/Profile.h"
#include "core/settings/SettingsTable.h"

namespace {

// The fallback passes through the clamp as well as a stored value.
int Read(const Profile& profile, const IntSetting& setting) {
    return setting.Clamp(profile.GetInt(setting.section, setting.key, setting.fallback));
}

// Stores the value as it is; the range is applied when it is next read.
void Write(Profile& profile, const IntSetting& setting, int value) {
    profile.WriteInt(setting.section, setting.key, value);
}

} // namespace

EditorSettings EditorSettings::Read(const Profile& profile) {
    EditorSettings s{};
    // The leading :: is needed: inside the struct a plain Read finds the static member, which
    // hides the helper.
    s.backgroundColour = static_cast<std::uint32_t>(::Read(profile, settings::BackgroundColour));
    s.penColour = static_cast<std::uint32_t>(::Read(profile, settings::PenColour));
    s.gridColour = static_cast<std::uint32_t>(::Read(profile, settings::GridColour));
    s.drawPolygon = ::Read(profile, settings::DrawPolygon);
    s.dragPreview = ::Read(profile, settings::DragPreview);
    s.penSize = ::Read(profile, settings::PenSize);
    s.gridSize = ::Read(profile, settings::GridSize);
    return s;
}

void EditorSettings::Write(Profile& profile) const {
    ::Write(profile, settings::BackgroundColour, static_cast<int>(backgroundColour));
    ::Write(profile, settings::PenColour, static_cast<int>(penColour));
    ::Write(profile, settings::GridColour, static_cast<int>(gridColour));
    ::Write(profile, settings::DrawPolygon, drawPolygon);
    ::Write(profile, settings::DragPreview, dragPreview);
    ::Write(profile, settings::PenSize, penSize);
    ::Write(profile, settings::GridSize, gridSize);
}
