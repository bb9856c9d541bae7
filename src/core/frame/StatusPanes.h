// The texts of the status bar's indicator panes and the placeholders they are sized
// from.
#pragma once

#include "core/model/Solid.h"

#include <string>

inline constexpr const char* kIdleMessage = "Select a tool and start editing.";
inline constexpr const char* kPolygonsPlaceholder = "Polygons:          ";
inline constexpr const char* kNodesPlaceholder = "Nodes:      ";
inline constexpr const char* kStepsPlaceholder = "Steps:      ";
inline constexpr const char* kScalePlaceholder = "Zoom: 1600%";

std::string StepsPaneText(int editorSteps);
std::string NodesPaneText(int nodeCount);
// The editor's scale, `pixels` screen pixels for `units` curve units, in per cent with at
// most one decimal: "Zoom: 100%", "Zoom: 12.5%", "Zoom: 33.3%".
std::string ScalePaneText(int pixels, int units);
// The polygons of the solid the preview shows; a count of 0 or less shows as 0.
std::string PolygonsPaneText(Solid solid, int previewSteps, int nodeCount, int sections);
