/*
 * Formats the counts and the zoom for display, using integer arithmetic throughout.
 */
#include "core/frame/StatusPanes.h"

#include <algorithm>

std::string StepsPaneText(int editorSteps) {
    return "Steps: " + std::to_string(editorSteps);
}

std::string NodesPaneText(int nodeCount) {
    return "Nodes: " + std::to_string(nodeCount);
}

std::string ScalePaneText(int pixels, int units) {
    // Rounds to the nearest tenth of a per cent: 1 pixel for 3 units gives 1001 / 3 = 333, shown
    // as "33.3%". `units` must not be 0.
    const long long tenths = (1000LL * pixels + units / 2) / units;
    std::string text = "Zoom: " + std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text + "%";
}

// In 64 bits: the node count of a file is not bounded.
std::string PolygonsPaneText(Solid solid, int previewSteps, int nodeCount, int sections) {
    // Four nodes make one piece and each further node another. Fewer than three give a negative
    // count, which the cases below raise to 0.
    const long long pieces = static_cast<long long>(previewSteps) * (nodeCount - 3LL);
    switch (solid) {
    case Solid::Lathe:
        return "Polygons: " + std::to_string(std::max(0LL, pieces * (sections - 1LL)));
    case Solid::Prism:
        return "Polygons: ~" + std::to_string(std::max(0LL, 3 * pieces));
    }
    return "";
}
