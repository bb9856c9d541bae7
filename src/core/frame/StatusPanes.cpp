#include "core/frame/StatusPanes.h"

#include <algorithm>

std::string StepsPaneText(int editorSteps) {
    return "Steps: " + std::to_string(editorSteps);
}

std::string NodesPaneText(int nodeCount) {
    return "Nodes: " + std::to_string(nodeCount);
}

// In 64 bits: the node count of a file is not bounded.
std::string PolygonsPaneText(Solid solid, int previewSteps, int nodeCount, int sections) {
    const long long pieces = static_cast<long long>(previewSteps) * (nodeCount - 3LL);
    switch (solid) {
    case Solid::Lathe:
        return "Polygons: " + std::to_string(std::max(0LL, pieces * (sections - 1LL)));
    case Solid::Prism:
        return "Polygons: ~" + std::to_string(std::max(0LL, 3 * pieces));
    }
    return "";
}
