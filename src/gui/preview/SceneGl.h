// The preview's lights and material handed to the current OpenGL context.
#pragma once

#include "core/preview/PreviewSettings.h"

// Both lights at the settings' positions and colours, the ambient light and two-sided
// lighting, all switched on.
void SendLights(const PreviewSettings& settings);
// The solid's material for both faces from the object and front light colours.
void SendMaterial(const PreviewSettings& settings);
