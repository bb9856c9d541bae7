// The preview's picture drawn into the current OpenGL context: the projection, the lights and
// the material, and a frame of the solid under the camera. The pane and the command line's
// off-screen picture both draw with these, so that the two pictures agree.
#pragma once

#include "core/gl/GlFunctions.h"
#include "core/model/Curve.h"
#include "core/preview/KeyboardLight.h"
#include "core/preview/PreviewCamera.h"
#include "core/preview/PreviewCommands.h"
#include "core/preview/PreviewLists.h"
#include "core/preview/PreviewSettings.h"
#include "core/preview/SolidSettings.h"

#include <array>
#include <cstdint>

class OpenGlSink;
class Prompt;

// The matrix gluPerspective multiplies with, column by column, computed as it computes it.
std::array<GLdouble, 16> PerspectiveMatrix(GLdouble fovy, GLdouble aspect, GLdouble zNear,
                                           GLdouble zFar);
// 40 degrees of view upwards, the camera `distance` back along the view axis.
void SetProjection(const GlFunctions& gl, float aspect, float distance);
// Both lights at the settings' positions and colours, the ambient light and two-sided
// lighting, all switched on.
void SendLights(const GlFunctions& gl, const PreviewSettings& settings);
// The solid's material for both faces from the object and front light colours.
void SendMaterial(const GlFunctions& gl, const PreviewSettings& settings);
// The arrow keys' direction for both lights, in place of the settings' positions.
void SendKeyboardLights(const GlFunctions& gl, const KeyboardLight& light);
void SetClearColour(const GlFunctions& gl, std::uint32_t colour);
void SetShading(const GlFunctions& gl, bool smooth);
void SetCulling(const GlFunctions& gl, bool culling);

// Everything a new context needs before its first frame, but the lists.
void SetUpPreview(const GlFunctions& gl, const PreviewSettings& settings,
                  const PreviewSwitches& switches, float aspect, float distance);

// One frame: the chosen solid turned and tilted by the camera, with the grid plane when it is
// switched on; only the background while no solid has been built.
void DrawPreviewFrame(const GlFunctions& gl, OpenGlSink& sink, const PreviewListHandles& lists,
                      GLuint gridList, const PreviewSettings& settings,
                      const PreviewSwitches& switches, const PreviewCamera& camera);

// The curve's solid as a pane of width by height pixels shows it with these settings, switches
// and camera, drawn into the current context of `gl`, which is left holding the picture; its
// lists are deleted again. A build that fails for want of memory is told through the prompt.
void DrawPreviewPicture(const GlFunctions& gl, CurveView curve, const SolidSettings& solid,
                        const PreviewSettings& settings, const PreviewSwitches& switches,
                        const PreviewCamera& camera, int width, int height, Prompt& prompt);
