// The preview toolbar's commands: their texts, when each is enabled and ticked, and the
// "Polygons" status pane, all from the preview's switches and the document.
#pragma once

#include <array>
#include <string>
#include <string_view>

class CVorlanEditorDoc;

// In the toolbar's order.
enum class PreviewCommand { FlipNormals, GridPlane, SmoothShading, Lathe, Prism };

struct PreviewCommandInfo {
    PreviewCommand command;
    int id;
    // Status prompt, then after "\n" the tool tip.
    std::string_view prompt;
    // Whether the command has a ticked state.
    bool checkable;
};

inline constexpr std::array<PreviewCommandInfo, 5> kPreviewToolbar{{
    {PreviewCommand::FlipNormals, 32789, "Flip the polygon normals\nFlip Normals", false},
    {PreviewCommand::GridPlane, 32779, "Show or hide the grid plane\nGrid Plane", true},
    {PreviewCommand::SmoothShading, 32790,
     "Activates-Deactivates smooth shading\nToggle Smooth Shading", true},
    {PreviewCommand::Lathe, 32792, "Makes a Lathe preview (surface of revolution)\nLathe", true},
    {PreviewCommand::Prism, 32793, "Makes a Prism preview (translational sweep)\nPrism", true},
}};

// The view's display switches, none of them stored.
struct PreviewSwitches {
    int solidChoice = 0; // 0 lathe, 1 prism
    int gridPlane = 0;
    int smoothShading = 0;
};

struct CommandState {
    bool enabled;
    bool checked;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

CommandState PreviewCommandState(PreviewCommand command, const PreviewSwitches& switches,
                                 bool curveClosed);

// "Polygons: %d" for the lathe, "Polygons: ~%d" for the prism, empty for any other choice;
// a count of 0 or less shows as 0.
std::string PolygonsPaneText(const CVorlanEditorDoc& doc, int solidChoice);
