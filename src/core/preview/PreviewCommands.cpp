#include "preview/PreviewCommands.h"

#include "doc/VorlanEditorDoc.h"

#include <algorithm>
#include <cstdint>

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

std::string PolygonsPaneText(const CVorlanEditorDoc& doc, int solidChoice) {
    // 64 bits: a long curve at the largest settings passes what 32 bits hold.
    const std::int64_t steps = doc.PreviewSteps;
    const std::int64_t pieces = std::int64_t{doc.NodeCount()} - 3;
    if (solidChoice == 0)
        return "Polygons: " +
               std::to_string(std::max<std::int64_t>(0, steps * pieces * (doc.Sections - 1)));
    if (solidChoice == 1)
        return "Polygons: ~" + std::to_string(std::max<std::int64_t>(0, 3 * steps * pieces));
    return {};
}
