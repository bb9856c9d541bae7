// The preview toolbar's commands and when each is enabled and ticked, from the preview's
// switches and the curve.
#pragma once

// In the toolbar's order.
enum class PreviewCommand { FlipNormals, GridPlane, SmoothShading, Lathe, Prism };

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
