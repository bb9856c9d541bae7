/*
 * Looks up a toolbar command's enabled and ticked state in a plain switch, keeping nothing between
 * calls.
 */
#include "core/preview/PreviewCommands.h"

CommandState PreviewCommandState(PreviewCommand command, const PreviewSwitches& switches,
                                 bool curveClosed) {
    switch (command) {
    case PreviewCommand::FlipNormals:
        // An action and not a switch, so it is never ticked.
        return {true, false};
    case PreviewCommand::GridPlane:
        return {true, switches.gridPlane};
    case PreviewCommand::SmoothShading:
        return {true, switches.smoothShading};
    case PreviewCommand::Lathe:
        return {true, switches.solid == Solid::Lathe};
    case PreviewCommand::Prism:
        // Stays ticked even when disabled, if the prism is shown while the curve is open.
        return {curveClosed, switches.solid == Solid::Prism};
    }
    return {false, false};
}
