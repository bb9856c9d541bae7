// The preview toolbar's commands and when each is enabled and ticked, from the preview's
// switches and the curve.
#pragma once

#include "core/model/Solid.h"

// In the toolbar's order.
enum class PreviewCommand { FlipNormals, GridPlane, SmoothShading, Lathe, Prism };

// The view's display switches, none of them stored.
struct PreviewSwitches {
    Solid solid = Solid::Lathe; // the one the pane shows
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
