// `vorlan pov`, `vorlan copy` and `vorlan vrml`: the exports without a display, for batch
// users and scripts, with the settings of a fresh profile unless options say otherwise.
#include "cli/CommandLine.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/export/Identifiers.h"
#include "core/export/PovWriter.h"
#include "core/export/VrmlWriter.h"
#include "core/platform/MemoryProfile.h"

#include <iostream>
#include <optional>
#include <string_view>

namespace {

std::optional<PovPrimitive> PrimitiveNamed(std::string_view name) {
    if (name == "lathe")
        return PovPrimitive::Lathe;
    if (name == "prism")
        return PovPrimitive::Prism;
    if (name == "sor")
        return PovPrimitive::Sor;
    return std::nullopt;
}

} // namespace

int RunPov(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args,
                                       {{"--primitive", true},
                                        {"--name", true},
                                        {"--normalize", false},
                                        {"--proportional", true},
                                        {"--conic-sweep", false},
                                        {"--open", false},
                                        {"--sturm", false},
                                        {"--sweep-height", true},
                                        {"--steps", true},
                                        {"--yes", false}},
                                       problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 2)
        return UsageError("pov takes an input document and an output file");
    if (line->Has("--normalize") && line->Has("--proportional"))
        return UsageError("--normalize and --proportional exclude each other");
    std::optional<PovPrimitive> primitive = PovPrimitive::Lathe;
    if (const std::string* name = line->Value("--primitive"))
        primitive = PrimitiveNamed(*name);
    if (!primitive)
        return UsageError("--primitive takes lathe, prism or sor");

    const std::string output = OutputPath(line->positional[1]);
    if (IsSameFile(line->positional[0], output))
        return RefuseOverwritingInput(output);
    MemoryProfile profile;
    StderrPrompt prompt(line->Has("--yes"));
    CVorlanEditorDoc doc(profile, prompt);
    SettingReader reader(*line);
    PovOptions& options = doc.povOptions;
    reader.Integer("--proportional", settings::ProportionalFactor, options.proportionalFactor);
    reader.Number("--sweep-height", settings::SweepHeight, options.sweepHeight);
    reader.Integer("--steps", settings::EditorSteps, doc.curveSettings.steps);
    options.objectName = PovIdentifierForFile(output);
    if (const std::string* name = line->Value("--name")) {
        if (const auto refusal = PovIdentifierProblem(*name))
            reader.Refuse(*refusal);
        options.objectName = *name;
    }
    if (reader.Failed())
        return reader.Report();
    if (line->Has("--normalize"))
        options.mapping = PovMapping::Normalize;
    if (line->Has("--proportional"))
        options.mapping = PovMapping::Proportional;
    options.primitive = *primitive;
    options.conicSweep = line->Has("--conic-sweep");
    options.open = line->Has("--open");
    options.sturm = line->Has("--sturm");

    if (!OpenWithoutComplaint(doc, prompt, line->positional[0]))
        return kExitFailed;
    return WritePovFile(doc.CurveValue(), doc.curveSettings, options, output, prompt) ? kExitOk
                                                                                      : kExitFailed;
}

int RunCopy(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args, {{"--prism", false}, {"--yes", false}}, problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 1)
        return UsageError("copy takes one document");
    MemoryProfile profile;
    StderrPrompt prompt(line->Has("--yes"));
    CVorlanEditorDoc doc(profile, prompt);
    if (!OpenWithoutComplaint(doc, prompt, line->positional[0]))
        return kExitFailed;
    const auto text = PovClipboardText(doc.CurveValue(), doc.curveSettings, doc.povOptions,
                                       line->Has("--prism") ? Solid::Prism : Solid::Lathe, prompt);
    if (!text)
        return kExitFailed;
    std::cout << *text;
    return FinishStandardOutput(kExitOk);
}

int RunVrml(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args,
                                       {{"--sections", true},
                                        {"--steps", true},
                                        {"--shininess", true},
                                        {"--transparency", true},
                                        {"--smoothing-angle", true},
                                        {"--hole-radius", true},
                                        {"--flip-normals", false},
                                        {"--pigment", true},
                                        {"--emissive", true},
                                        {"--specular", true}},
                                       problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 2)
        return UsageError("vrml takes an input document and an output file");

    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    VrmlOptions options = VrmlOptions::Presets(doc.solidSettings.flipNormals);
    SettingReader reader(*line);
    namespace vrml = settings::vrml;
    reader.Integer("--sections", vrml::Sections, options.sections);
    reader.Integer("--steps", vrml::Steps, options.steps);
    reader.Number("--shininess", vrml::Shininess, options.shininess);
    reader.Number("--transparency", vrml::Transparency, options.transparency);
    reader.Integer("--smoothing-angle", vrml::SmoothingAngle, options.smoothingAngle);
    reader.Integer("--hole-radius", vrml::HoleRadius, options.holeRadius);
    reader.Colour("--pigment", options.pigmentColour);
    reader.Colour("--emissive", options.emissiveColour);
    reader.Colour("--specular", options.specularColour);
    if (reader.Failed())
        return reader.Report();
    if (line->Has("--flip-normals"))
        options.flipNormals = true;

    const std::string& input = line->positional[0];
    const std::string output = OutputPath(line->positional[1]);
    if (IsSameFile(input, output))
        return RefuseOverwritingInput(output);
    if (!OpenWithoutComplaint(doc, prompt, input))
        return kExitFailed;
    if (doc.NodeCount() == 0) {
        std::cerr << "vorlan: " << input << " has no nodes; nothing written\n";
        return kExitFailed;
    }
    return WriteVrmlFile(doc.CurveValue(), output, VrmlNameForFile(output), options, prompt)
               ? kExitOk
               : kExitFailed;
}
