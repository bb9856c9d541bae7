// `vorlan pov`, `vorlan copy` and `vorlan vrml`: the exports without a display, for batch
// users and scripts, with the settings of a fresh profile unless options say otherwise.
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/export/Identifiers.h"
#include "core/export/PovExport.h"
#include "core/export/PovWriter.h"
#include "core/export/VrmlWriter.h"
#include "core/platform/MemoryProfile.h"
#include "core/platform/SameFile.h"
#include "core/preview/PreviewSettings.h"
#include "core/render/PreviewStyle.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::string PrimitiveList() {
    // The names are copied to owned strings because Alternatives is given a vector of strings,
    // while Choices returns views.
    const std::vector<std::string_view> names = Choices(kPrimitiveOption.argument);
    return Alternatives(std::vector<std::string>(names.begin(), names.end()));
}

// The options that only some primitives take, and which of the primitive's switches says so.
struct SwitchOption {
    std::string_view name;
    // A pointer to a member, so that one row can be tested against the switches of whichever
    // primitive is asked about.
    bool PovSwitches::*applies;
};
// The sweep height takes a value and the others are plain switches; CommandLine::Has looks in both
// groups, so one table serves for them.
constexpr SwitchOption kSwitchOptions[] = {
    {kConicSweepOption.name, &PovSwitches::conicSweep},
    {kOpenOption.name, &PovSwitches::open},
    {kSturmOption.name, &PovSwitches::sturm},
    {settings::SweepHeight.flag.name, &PovSwitches::sweepHeight},
};

// "the prism or the sor": the primitives that take the option.
std::string PrimitivesTaking(const SwitchOption& option) {
    const std::vector<std::string_view> names = Choices(kPrimitiveOption.argument);
    std::vector<std::string> taking;
    // The position in the choices is cast to PovPrimitive, so a new primitive must take the same
    // place in both.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SwitchesOf(static_cast<PovPrimitive>(i)).*option.applies)
            taking.push_back("the " + std::string(names[i]));
    return Alternatives(taking);
}

// An option the primitive would not write is refused rather than dropped without a word.
std::optional<std::string> InapplicableOption(const CommandLine& line, PovPrimitive primitive) {
    const std::string_view name =
        Choices(kPrimitiveOption.argument).at(static_cast<std::size_t>(primitive));
    // Only options given on the line are looked at, so defaults cannot cause a refusal. The first
    // misfit in table order is reported and later ones are not mentioned.
    for (const SwitchOption& option : kSwitchOptions)
        if (line.Has(option.name) && !(SwitchesOf(primitive).*option.applies))
            return std::string(option.name) + " applies to " + PrimitivesTaking(option) +
                   ", not to the " + std::string(name);
    return std::nullopt;
}

std::optional<PovPrimitive> PrimitiveNamed(std::string_view name) {
    const std::vector<std::string_view> names = Choices(kPrimitiveOption.argument);
    // The match is exact, so "Prism" is not found. "sor" is the third choice and gives index 2,
    // which becomes the enumerator.
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        return std::nullopt;
    return static_cast<PovPrimitive>(found - names.begin());
}

} // namespace

int RunPov(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args, kPovOptions, problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 2)
        return UsageError("pov takes an input document and an output file");
    if (const auto conflict = MappingConflict(*line))
        return UsageError(*conflict);
    // Starts from the default of fresh options. It can become empty only through a name that
    // PrimitiveNamed does not find, so the test below means a wrong name and not a missing option.
    std::optional<PovPrimitive> primitive = PovOptions{}.primitive;
    if (const std::string* name = line->Value(kPrimitiveOption))
        primitive = PrimitiveNamed(*name);
    if (!primitive)
        return UsageError(std::string(kPrimitiveOption.name) + " takes " + PrimitiveList());
    // Must follow the test above, since it dereferences the primitive.
    if (const auto refusal = InapplicableOption(*line, *primitive))
        return UsageError(*refusal);

    const std::string output = OutputPath(line->positional[1]);
    // Tests the argument as typed, because OutputPath has already replaced "-" in output.
    if (line->Has(kSceneOption) && line->positional[1] == "-")
        return UsageError(std::string(kSceneOption.name) +
                          " writes the scene beside a file, not beside standard output");
    if (IsSameFile(line->positional[0], output))
        return RefuseOverwritingInput(output);
    // The document is built from the profile and the prompt, so they are declared first and
    // destroyed after it.
    MemoryProfile profile;
    StderrPrompt prompt(line->Has(kYesOption));
    CVorlanEditorDoc doc(profile, prompt);
    SettingReader reader(*line);
    // A reference, so the settings read below land in the document's own options.
    PovOptions& options = doc.povOptions;
    // The reader leaves a target alone when its option is absent, so the defaults remain. After a
    // first failure it reads no more, which is why one check of Failed after the whole group is
    // enough.
    reader.Integer(settings::ProportionalFactor, options.proportionalFactor);
    reader.Number(settings::SweepHeight, options.sweepHeight);
    reader.Integer(settings::EditorSteps, doc.curveSettings.steps);
    // The name from the output file is only a default; --name replaces it below.
    options.objectName = PovIdentifierForFile(output);
    if (const std::string* name = line->Value(kNameOption)) {
        // Refuse keeps an earlier failure, so a bad number is reported before a bad name. The
        // refused name is still stored, but the command returns before using it.
        if (const auto refusal = PovIdentifierProblem(*name))
            reader.Refuse(*refusal);
        options.objectName = *name;
    }
    if (reader.Failed())
        return reader.Report();
    // MappingConflict has ruled out both options together, so the order of these two tests does
    // not matter. With neither, the mapping keeps its default.
    if (line->Has(kNormalizeOption))
        options.mapping = PovMapping::Normalize;
    // Giving the factor also chooses the proportional mapping; its number was read above.
    if (line->Has(settings::ProportionalFactor.flag.name))
        options.mapping = PovMapping::Proportional;
    options.primitive = *primitive;
    options.conicSweep = line->Has(kConicSweepOption);
    options.open = line->Has(kOpenOption);
    options.sturm = line->Has(kSturmOption);
    options.scene = line->Has(kSceneOption);

    // The input is opened only after the options are settled, so a mistake on the command line is
    // reported before any complaint about the document.
    if (!OpenWithoutComplaint(doc, prompt, line->positional[0]))
        return kExitFailed;
    PreviewSettings look;
    // The profile is a fresh one in memory, so the style passed to the writer does not depend on a
    // user's saved colours.
    look.LoadColours(profile);
    return WritePovFile(doc.CurveValue(), doc.curveSettings, options, PreviewStyle(look), output,
                        prompt)
               ? kExitOk
               : kExitFailed;
}

int RunCopy(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args, kCopyOptions, problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 1)
        return UsageError("copy takes one document");
    MemoryProfile profile;
    StderrPrompt prompt(line->Has(kYesOption));
    CVorlanEditorDoc doc(profile, prompt);
    if (!OpenWithoutComplaint(doc, prompt, line->positional[0]))
        return kExitFailed;
    const auto text =
        PovClipboardText(doc.CurveValue(), doc.curveSettings, doc.povOptions,
                         line->Has(kPrismOption) ? Solid::Prism : Solid::Lathe, prompt);
    // Without a text the command fails before anything goes to standard output, so a pipe does not
    // receive half a result.
    if (!text)
        return kExitFailed;
    std::cout << *text;
    // The text may still sit in a buffer, so the exit code is settled only after the flush.
    return FinishStandardOutput(kExitOk);
}

int RunVrml(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args, kVrmlOptions, problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 2)
        return UsageError("vrml takes an input document and an output file");

    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    // The presets take the document's own flip setting as their start; the other values can be
    // replaced by the options read below.
    VrmlOptions options = VrmlOptions::Presets(doc.solidSettings.flipNormals);
    SettingReader reader(*line);
    namespace vrml = settings::vrml;
    reader.Integer(vrml::Sections, options.sections);
    reader.Integer(vrml::Steps, options.steps);
    reader.Number(vrml::Shininess, options.shininess);
    reader.Number(vrml::Transparency, options.transparency);
    reader.Integer(vrml::SmoothingAngle, options.smoothingAngle);
    reader.Integer(vrml::HoleRadius, options.holeRadius);
    // The reader swaps red and blue: "ff8000" is read as 0xFF8000 and stored as 0x0080FF.
    reader.Colour(vrml::Pigment, options.pigmentColour);
    reader.Colour(vrml::Emissive, options.emissiveColour);
    reader.Colour(vrml::Specular, options.specularColour);
    if (reader.Failed())
        return reader.Report();
    // The switch only turns flipping on. Without it the value from the presets stays.
    if (line->Has(kFlipNormalsOption))
        options.flipNormals = true;

    const std::string& input = line->positional[0];
    const std::string output = OutputPath(line->positional[1]);
    // Checked before the document is opened and well before writing, since input and output may be
    // two names of one file.
    if (IsSameFile(input, output))
        return RefuseOverwritingInput(output);
    if (!OpenWithoutComplaint(doc, prompt, input))
        return kExitFailed;
    // A document without nodes can open with no complaint, so the check above lets it through and
    // it has to be stopped here, before the output file is written.
    if (doc.NodeCount() == 0) {
        std::cerr << "vorlan: " << input << " has no nodes; nothing written\n";
        return kExitFailed;
    }
    return WriteVrmlFile(doc.CurveValue(), output, VrmlNameForFile(output), options, prompt)
               ? kExitOk
               : kExitFailed;
}
