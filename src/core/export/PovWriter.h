// The POV-Ray writer: the curve's nodes as the control points of a `lathe`, `prism` or `sor`
// inside a "#declare", for a file or for the clipboard, after the checks that keep POV-Ray
// from refusing the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CVorlanEditorDoc;
class Prompt;

enum PovPrimitive : std::int32_t { kLathe = 0, kPrism = 1, kSor = 2 };

// The curve as the editor draws it, sampled with EditorSteps.
struct CurveMeasure {
    bool orderFault = false;   // a node lies lower in the window than the node before it
    bool axisFault = false;    // a sampled point has x < 0 or y < 0
    float extent = 0;          // the larger side of the sampled curve's bounding box
    std::int64_t baseLine = 0; // the sampled curve's largest y, rounded
};

CurveMeasure MeasureCurve(const CVorlanEditorDoc& doc);

enum class PovRoute { File, Clipboard };

// Runs the checks of a route for a primitive (the clipboard's is the preview's shape, lathe
// or prism), each refusal a message through the prompt; the measure when the export may go
// on. Nothing is created or changed here.
std::optional<CurveMeasure> ValidatePovExport(const CVorlanEditorDoc& doc, PovRoute route,
                                              std::int32_t primitive, Prompt& prompt);

// The text of a route with bare line feeds; the measure is ValidatePovExport's.
std::string PovText(const CVorlanEditorDoc& doc, PovRoute route, std::int32_t primitive,
                    const CurveMeasure& measure);

// Validates the document's curve for its primitive and writes the file, replacing it in one
// piece; false when refused or when the file could not be written (the user was told).
bool WritePovFile(const CVorlanEditorDoc& doc, const std::string& path);

// The text that Edit > Copy puts on the clipboard for the preview's shape (0 lathe, 1 prism),
// or nothing when the curve is refused.
std::optional<std::string> PovClipboardText(const CVorlanEditorDoc& doc, std::int32_t shape);
