// The preview toolbar's commands and when each is enabled and ticked, from the preview's
// switches and the curve.
#pragma once

// In the toolbar's order.
enum class PreviewCommand { FlipNormals, GridPlane, SmoothShading, Lathe, Prism };

// The solid the pane shows.
enum class PreviewSolid { Lathe = 0, Prism = 1 };

// The view's display switches, none of them stored.
struct PreviewSwitches {
    PreviewSolid solid = PreviewSolid::Lathe;
    bool gridPlane = false;
    bool smoothShading = false;
};

struct CommandState {
    bool enabled;
    bool checked;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

CommandState PreviewCommandState(PreviewCommand command, const PreviewSwitches& switches,
                                 bool curveClosed);
