#include "core/preview/PreviewCommands.h"

CommandState PreviewCommandState(PreviewCommand command, const PreviewSwitches& switches,
                                 bool curveClosed) {
    switch (command) {
    case PreviewCommand::FlipNormals:
        return {true, false};
    case PreviewCommand::GridPlane:
        return {true, switches.gridPlane == 1};
    case PreviewCommand::SmoothShading:
        return {true, switches.smoothShading == 1};
    case PreviewCommand::Lathe:
        return {true, switches.solidChoice == 0};
    case PreviewCommand::Prism:
        return {curveClosed, switches.solidChoice == 1};
    }
    return {false, false};
}
