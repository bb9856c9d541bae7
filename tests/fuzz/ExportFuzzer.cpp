// Arbitrary bytes as export settings and a document: the POV-Ray text of every primitive and
// mapping, the clipboard texts and the VRML world must hold only finite numbers in printable
// text, and what is saved must read back as the same curve.
#include "FuzzInput.h"
#include "ScriptedPrompt.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/export/PovWriter.h"
#include "core/export/VrmlWriter.h"
#include "core/platform/MemoryProfile.h"
#include "core/settings/SettingsTable.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The one place that knows the document's fields: settings from the front of the input,
// the curve from the rest.
void LoadFuzzedDocument(FuzzInput& input, CVorlanEditorDoc& doc, VrmlOptions& vrml) {
    PovOptions& pov = doc.povOptions;
    // The order of these reads is the input format: adding, removing or moving one shifts every
    // later value and the start of the curve bytes, so existing inputs would take on another
    // meaning.
    pov.proportionalFactor = input.Within(settings::ProportionalFactor);
    doc.curveSettings.steps = input.Within(settings::EditorSteps);
    // Whole thousandths from 0.001 to 5000, so the height is never zero; once the input has run
    // out it is 0.001.
    pov.sweepHeight = static_cast<float>(input.Between(1, 5000000)) / 1000.0f;
    pov.conicSweep = input.Flag();
    pov.open = input.Flag();
    pov.sturm = input.Flag();
    vrml.sections = input.Within(settings::vrml::Sections);
    vrml.steps = input.Within(settings::vrml::Steps);
    vrml.smoothingAngle = input.Within(settings::vrml::SmoothingAngle);
    vrml.holeRadius = input.Within(settings::vrml::HoleRadius);
    vrml.shininess = static_cast<float>(input.Between(0, 1000)) / 1000.0f;
    vrml.transparency = static_cast<float>(input.Between(0, 1000)) / 1000.0f;
    vrml.flipNormals = input.Flag();
    // Must stay last, since it takes whatever the option reads have left, possibly nothing.
    doc.LoadFromBytes(input.Rest());
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Printable text with line feeds and tabs, and no number that is not one.
void CheckText(const std::string& text) {
    // Carriage returns, DEL and bytes above 127 fail too, whether char is signed or not.
    for (const char c : text)
        Check(c == '\n' || c == '\t' || (c >= ' ' && c < 127));
    const std::string lower = Lower(text);
    // A plain substring search over the whole text, so a word such as "info" in exported wording
    // would also abort.
    Check(lower.find("nan") == std::string::npos);
    Check(lower.find("inf") == std::string::npos);
}

// Holds values without the list pointer, so nodes of two documents can compare equal.
struct Node {
    int x, y, selected;
    bool operator==(const Node&) const = default;
};

std::vector<Node> NodesOf(const CVorlanEditorDoc& doc) {
    std::vector<Node> nodes;
    for (const CNode* node = doc.First(); node != nullptr; node = node->next)
        nodes.push_back({node->x, node->y, node->selected});
    return nodes;
}

void CheckSavedReadsBack(CVorlanEditorDoc& doc, Profile& profile, Prompt& prompt) {
    const std::vector<unsigned char> saved = doc.SaveToBytes();
    CVorlanEditorDoc again(profile, prompt);
    again.LoadFromBytes(saved);
    Check(NodesOf(again) == NodesOf(doc));
    Check(again.IsClosed() == doc.IsClosed());
    // Saving again must give identical bytes, which also covers saved data that the node and
    // closed checks do not compare.
    Check(again.SaveToBytes() == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    FuzzInput input(data, size);
    // Fields that the loader does not overwrite keep these presets.
    VrmlOptions vrml = VrmlOptions::Presets(doc.solidSettings.flipNormals);
    LoadFuzzedDocument(input, doc, vrml);
    const Curve curve = doc.CurveValue();
    PovOptions& pov = doc.povOptions;

    for (const PovPrimitive primitive :
         {PovPrimitive::Lathe, PovPrimitive::Prism, PovPrimitive::Sor})
        for (const PovMapping mapping : {PovMapping::Normalize, PovMapping::Proportional}) {
            pov.primitive = primitive;
            pov.mapping = mapping;
            // Set afresh each round, so no combination depends on answers left by the one before.
            prompt.answers = {PromptAnswer::Yes};
            // An empty result means the export was refused; that is an accepted outcome and the
            // combination is skipped.
            if (const auto measure = ValidatePovExport(curve, doc.curveSettings, pov,
                                                       PovRoute::File, primitive, prompt)) {
                const std::string text = PovText(curve, pov, PovRoute::File, primitive, *measure);
                Check(text.find("#declare ") != std::string::npos);
                CheckText(text);
            }
        }
    // Here pov still has the values last assigned above, Sor and Proportional; only the shape
    // argument varies.
    for (const Solid shape : {Solid::Lathe, Solid::Prism}) {
        prompt.answers = {PromptAnswer::Yes};
        if (const auto text = PovClipboardText(curve, doc.curveSettings, pov, shape, prompt))
            CheckText(*text);
    }
    if (doc.NodeCount() >= 4)
        CheckText(BuildVrmlText(curve, "shape", vrml).text);
    // Runs for every input, including curves that no export accepted.
    CheckSavedReadsBack(doc, profile, prompt);
    return 0;
}
