// Arbitrary bytes as a hand-edited profile: every key the program reads, given text of any
// kind (numbers huge, negative, not numbers at all, empty). Whatever is stored, each reader's
// values come out inside the ranges the settings pages accept, or at their defaults.
#include "FuzzInput.h"
#include "ScriptedPrompt.h"
#include "core/app/RecentFileList.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/editor/EditorSettings.h"
#include "core/frame/WindowPlacement.h"
#include "core/platform/MemoryProfile.h"
#include "core/preview/PreviewSettings.h"
#include "core/settings/SettingsTable.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Bytes from the fuzzer choose keys and values to store in an in-memory profile, and the settings
// readers then load from that one profile. FillProfile has to finish before a reader is
// constructed or called, since the checks look at what the readers made of the stored text.
// Document, editor and preview values are held against the limits in the settings table, while the
// window rectangle and the recent files have checks of their own.
constexpr std::pair<std::string_view, std::string_view> kKeys[] = {
    {"Settings", "PropMapping"},
    {"Settings", "ProportionalFactor"},
    {"Settings", "EditorSteps"},
    {"Settings", "PreviewSteps"},
    {"Settings", "Sections"},
    {"Settings", "ExtrusionHeight"},
    {"Settings", "BGcolor"},
    {"Settings", "PENcolor"},
    {"Settings", "GRIDcolor"},
    {"Settings", "DrawPolygon"},
    {"Settings", "PenSize"},
    {"Settings", "GridSize"},
    {"Settings", "PreviewBGcolor"},
    {"Settings", "PreviewGRIDcolor"},
    {"Settings", "PreviewOBJECTcolor"},
    {"Settings", "PreviewFRONTLIGHTcolor"},
    {"Settings", "PreviewBACKLIGHTcolor"},
    {"WindowPos", "Rect"},
    {"WindowPos", "iconized"},
    {"WindowPos", "maximized"},
    {"Recent File List", "File1"},
    {"Recent File List", "File2"},
    {"Recent File List", "File3"},
    {"Recent File List", "File4"},
    {"Recent File List", "File5"},
    {"Recent File List", "File6"},
};

// The long numbers sit on and just past the 32-bit limits, and the twenty nines exceed 64 bits as
// well. The rest are nearly numbers: a space before or after, a hexadecimal prefix, an exponent.
constexpr std::string_view kEdgeTexts[] = {
    "",           "0",           "-1",          "2147483647",
    "2147483648", "-2147483648", "-2147483649", "99999999999999999999",
    " 5",         "5 ",          "0x10",        "1e3",
    "nan",
};

// Each entry: a key, then how its text is made: an integer, one of the edge texts, or bytes.
void FillProfile(FuzzInput& input, MemoryProfile& profile) {
    // Taken from the table, so a key added to kKeys is drawn without any change here.
    constexpr int kKeyCount = static_cast<int>(std::size(kKeys));
    // Stops at 64 entries or when the input is used up, whichever comes first.
    for (int entries = 0; entries < 64 && !input.Rest().empty(); ++entries) {
        // The draws are made in a fixed order: key, kind of value, then the value. Changing it
        // gives saved inputs another meaning.
        const auto& [section, key] = kKeys[input.Between(0, kKeyCount - 1)];
        switch (input.Between(0, 2)) {
        case 0:
            profile.WriteInt(section, key, input.Between(INT32_MIN, INT32_MAX));
            break;
        case 1:
            profile.WriteString(
                section, key,
                kEdgeTexts[input.Between(0, static_cast<int>(std::size(kEdgeTexts)) - 1)]);
            break;
        default:
            profile.WriteString(section, key, input.Text(80));
        }
    }
}

// The one place that knows the document's fields.
void CheckDocumentSettings(const CVorlanEditorDoc& doc) {
    Check(settings::PropMapping.Accepts(static_cast<int>(doc.povOptions.mapping)));
    Check(settings::ProportionalFactor.Accepts(doc.povOptions.proportionalFactor));
    Check(settings::EditorSteps.Accepts(doc.curveSettings.steps));
    Check(settings::PreviewSteps.Accepts(doc.solidSettings.steps));
    Check(settings::Sections.Accepts(doc.solidSettings.sections));
    Check(settings::ExtrusionHeight.Accepts(doc.solidSettings.extrusionHeight));
}

void CheckEditorSettings(const EditorSettings& editor) {
    Check(settings::BackgroundColour.Accepts(static_cast<int>(editor.backgroundColour)));
    Check(settings::PenColour.Accepts(static_cast<int>(editor.penColour)));
    Check(settings::GridColour.Accepts(static_cast<int>(editor.gridColour)));
    Check(settings::DrawPolygon.Accepts(editor.drawPolygon));
    Check(settings::DragPreview.Accepts(editor.dragPreview));
    Check(settings::PenSize.Accepts(editor.penSize));
    Check(settings::GridSize.Accepts(editor.gridSize));
}

void CheckPreviewSettings(const PreviewSettings& preview) {
    // The colours are unsigned, so one upper bound is enough: a stored -1 kept as it is would be
    // 4294967295 and fail.
    for (const std::uint32_t colour :
         {preview.background, preview.grid, preview.object, preview.frontLight, preview.backLight})
        Check(colour <= static_cast<std::uint32_t>(settings::kColourMax));
}

void CheckRecentFiles(const RecentFileList& recent) {
    Check(recent.Entries().size() <= static_cast<std::size_t>(RecentFileList::kSize));
    for (const std::string& path : recent.Entries()) {
        Check(!path.empty());
        const std::string shown = AbbreviatePath(path, RecentFileList::kDisplayLength);
        const std::size_t slash = path.find_last_of('/');
        // The name is counted with its slash: "/a/b/cup.vor" has 12 characters and its last slash
        // at 4, which gives 8. A path without a slash counts whole.
        const std::size_t name = slash == std::string::npos ? path.size() : path.size() - slash;
        // A long file name may exceed the display length, so the limit is the larger of that
        // length and the name plus 4.
        Check(shown.size() <= std::max<std::size_t>(RecentFileList::kDisplayLength, name + 4));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryProfile profile;
    FuzzInput input(data, size);
    FillProfile(input, profile);

    ScriptedPrompt prompt;
    // Checked as constructed, with no document loaded, so its settings come from the profile or
    // the defaults.
    const CVorlanEditorDoc doc(profile, prompt);
    CheckDocumentSettings(doc);
    CheckEditorSettings(EditorSettings::Read(profile));
    PreviewSettings preview;
    preview.LoadColours(profile);
    CheckPreviewSettings(preview);
    const WindowPlacement placement = WindowPlacement::Read(profile);
    const Rect onScreen = KeepOnScreen(placement.normal, {Rect{0, 0, 1920, 1080}});
    // Widened before subtracting, because edges at the two 32-bit extremes lie 4294967295 apart,
    // too much for an int.
    const auto width = [](const Rect& r) { return std::int64_t{r.right} - r.left; };
    const auto height = [](const Rect& r) { return std::int64_t{r.bottom} - r.top; };
    // On the single 1920 by 1080 screen a width of 3000 must become 1920 and one of 800 must stay
    // 800. Only the size is checked here, not the position.
    Check(width(onScreen) == std::min<std::int64_t>(width(placement.normal), 1920));
    Check(height(onScreen) == std::min<std::int64_t>(height(placement.normal), 1080));
    RecentFileList recent;
    recent.ReadList(profile);
    CheckRecentFiles(recent);
    return 0;
}
