#include "core/render/PreviewStyle.h"

#include "core/preview/PreviewLighting.h"
#include "core/preview/PreviewSettings.h"

namespace {

SceneVector Direction(const std::array<float, 4>& position) {
    return {position[0], position[1], position[2]};
}

} // namespace

SceneStyle PreviewStyle(const PreviewSettings& settings) {
    return PreviewStyle(settings, FrontLightPosition(settings.frontLightPosition),
                        BackLightPosition(settings.backLightPosition));
}

// The pane's lights are directional and set while the model-view matrix is the identity, so
// their vectors are already in the camera's frame.
SceneStyle PreviewStyle(const PreviewSettings& settings, const std::array<float, 4>& front,
                        const std::array<float, 4>& back) {
    return {{{Direction(front), settings.frontLight}, {Direction(back), settings.backLight}},
            settings.background,
            settings.object,
            settings.grid};
}
