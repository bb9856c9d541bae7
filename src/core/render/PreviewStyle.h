// The 3D pane's colours and lights as a POV-Ray scene takes them: the ready scene beside an
// export and the render of the pane both look as the pane does.
#pragma once

#include "core/export/PovScene.h"

#include <array>

struct PreviewSettings;

// The lights where the settings page puts them.
SceneStyle PreviewStyle(const PreviewSettings& settings);
// The lights where the arrow keys have swung them (their GL_POSITION vectors).
SceneStyle PreviewStyle(const PreviewSettings& settings, const std::array<float, 4>& front,
                        const std::array<float, 4>& back);
