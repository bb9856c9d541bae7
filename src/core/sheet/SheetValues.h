// What the settings sheet edits, page by page, and the one place where those values are
// taken from their owners (the document, the editor view, the preview) and given back.
#pragma once

#include "core/export/PovOptions.h"

#include <cstdint>
#include <string>

class CVorlanEditorDoc;
struct EditorSettings;
struct PreviewSettings;

struct EditorPageValues {
    std::uint32_t penColour = 0;
    std::uint32_t gridColour = 0;
    std::uint32_t backgroundColour = 0;
    int curveSteps = 0;
    bool drawPolygon = false;
    int gridSize = 0;
    int penSize = 0;
    int undoLevels = 0;
    bool dragPreview = false;
};

struct ObjectPageValues {
    std::uint32_t objectColour = 0;
    int curveSteps = 0;
    int sections = 0;
    float extrusionHeight = 0;
    bool culling = false;
    bool smooth = false;
};

struct EnvironmentPageValues {
    std::uint32_t background = 0;
    std::uint32_t gridPlane = 0;
    std::uint32_t backLight = 0;
    std::uint32_t frontLight = 0;
    // 0 ... 7, row by row in the 3 x 3 grid without its centre; -1 when none is ticked.
    int backLightPosition = -1;
    int frontLightPosition = -1;
    // 0 end-on, 1 from the side.
    int startView = 0;
    bool turntableDrag = false;
};

struct PovPageValues {
    bool open = false;
    std::string objectName;
    bool conicSweep = false;
    float extrusionHeight = 0;
    bool sturm = false;
    bool scene = false;
    int proportionalFactor = 0;
    // 0 Proportional, 1 Normalize; -1 when neither is ticked.
    int mapping = -1;
    // 0 LATHE, 1 PRISM, 2 SOR; -1 when no item is chosen.
    int primitive = -1;
};

struct SheetValues {
    EditorPageValues editor;
    ObjectPageValues object;
    EnvironmentPageValues environment;
    PovPageValues pov;
};

// The owners' settings as the sheet shows them; `smoothShading` is the preview's switch.
SheetValues CopyIn(const CVorlanEditorDoc& doc, const EditorSettings& editor,
                   const PreviewSettings& preview, bool smoothShading);

// Gives every value back to its owner. The smooth-shading switch is not set here: the preview
// changes it with its own toggle, which also changes the shading model, so the result says
// whether that toggle must run.
struct CopyBackResult {
    bool toggleSmoothShading = false;
};
CopyBackResult CopyBack(const SheetValues& values, CVorlanEditorDoc& doc, EditorSettings& editor,
                        PreviewSettings& preview, bool smoothShading);

// The POV page's mapping radio buttons: 0 "Proportional", 1 "Normalize".
inline int MappingIndex(PovMapping mapping) {
    return mapping == PovMapping::Normalize ? 1 : 0;
}
inline PovMapping PovMappingFor(int mappingIndex) {
    return mappingIndex == 0 ? PovMapping::Proportional : PovMapping::Normalize;
}
