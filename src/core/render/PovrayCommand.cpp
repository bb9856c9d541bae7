/*
 * Builds the argument list for one POV-Ray run, where each element is one whole argument, so the
 * numbers are joined to their switches without spaces.
 */
#include "core/render/PovrayCommand.h"

#include "core/render/PaneRender.h"

#include <cassert>

std::vector<std::string> PovrayArguments(int width, int height) {
    assert(width > 0 && height > 0 && "a render has a size");
    return {std::string("+I") + kRenderScene,
            std::string("+O") + kRenderPicture,
            "+W" + std::to_string(width),
            "+H" + std::to_string(height),
            "+FN",
            "+A0.3",
            "+V",
            "-D",
            "-P"};
}
