// `vorlan pov`, `vorlan copy` and `vorlan vrml`: the exports without a display, for batch
// users and scripts, with the settings of a fresh profile unless options say otherwise.
#include "Commands.h"
#include "StderrPrompt.h"
#include "doc/VorlanEditorDoc.h"
#include "export/Identifiers.h"
#include "export/PovWriter.h"
#include "export/VrmlWriter.h"
#include "platform/MemoryProfile.h"
#include "settings/SettingsTable.h"

#include <charconv>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace {

struct OptionSpec {
    std::string_view name;
    bool takesValue;
};

// A command line split into its positional arguments, its switches and its valued options.
struct CommandLine {
    std::vector<std::string> positional;
    std::set<std::string, std::less<>> switches;
    std::map<std::string, std::string, std::less<>> values;

    bool Has(std::string_view name) const {
        return switches.contains(name) || values.contains(name);
    }
    const std::string* Value(std::string_view name) const {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : &found->second;
    }
};

std::optional<CommandLine> ParseCommandLine(const Arguments& args,
                                            std::initializer_list<OptionSpec> specs,
                                            std::string& problem) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            line.positional.push_back(arg);
            continue;
        }
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : specs)
            if (candidate.name == arg)
                spec = &candidate;
        if (spec == nullptr) {
            problem = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (!spec->takesValue) {
            line.switches.insert(arg);
            continue;
        }
        if (i + 1 == args.size()) {
            problem = "option '" + arg + "' needs a value";
            return std::nullopt;
        }
        line.values[arg] = args[++i];
    }
    return line;
}

// Settings read from the command line: a usage problem for text that is no number at all, the
// settings page's range message for a number it would refuse.
class SettingReader {
public:
    explicit SettingReader(const CommandLine& line) : m_line(line) {}

    void Integer(std::string_view name, const IntSetting& setting, std::int32_t& target) {
        Read<int>(name, setting, target, "Please enter an integer.");
    }

    void Number(std::string_view name, const RealSetting& setting, float& target) {
        Read<double>(name, setting, target, "Please enter a number.");
    }

    // RRGGBB in hexadecimal, kept as a colour reference 0x00BBGGRR.
    void Colour(std::string_view name, std::uint32_t& target) {
        const std::string* text = m_line.Value(name);
        if (text == nullptr || Failed())
            return;
        std::uint32_t rgb = 0;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), rgb, 16);
        if (text->size() != 6 || ec != std::errc() || end != text->data() + text->size()) {
            m_usage = std::string(name) + " takes a colour as RRGGBB in hexadecimal";
            return;
        }
        target = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }

    void Refuse(std::string message) {
        if (!Failed())
            m_refusal = std::move(message);
    }

    bool Failed() const { return !m_usage.empty() || !m_refusal.empty(); }

    // The exit code of a failure, after its message.
    int Report() const {
        if (!m_usage.empty())
            return UsageError(m_usage);
        StderrPrompt().Warn(m_refusal);
        return kExitFailed;
    }

private:
    template <class Parsed, class Setting, class Target>
    void Read(std::string_view name, const Setting& setting, Target& target,
              const char* notANumber) {
        const std::string* text = m_line.Value(name);
        if (text == nullptr || Failed())
            return;
        Parsed value{};
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (ec != std::errc() || end != text->data() + text->size())
            m_usage = std::string(name) + ": " + notANumber;
        else if (!setting.Accepts(value))
            m_refusal = RangeMessage(setting);
        else
            target = static_cast<Target>(value);
    }

    const CommandLine& m_line;
    std::string m_usage;
    std::string m_refusal;
};

// Opens a document as File Open does; a file that is not a document, or one read with a
// complaint, is not exported.
bool OpenDocument(CVorlanEditorDoc& doc, const StderrPrompt& prompt, const std::string& path) {
    doc.OnNewDocument();
    return doc.OnOpenDocument(path) && prompt.Count() == 0;
}

std::optional<std::int32_t> PrimitiveNamed(std::string_view name) {
    if (name == "lathe")
        return kLathe;
    if (name == "prism")
        return kPrism;
    if (name == "sor")
        return kSor;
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
    std::optional<std::int32_t> primitive = kLathe;
    if (const std::string* name = line->Value("--primitive"))
        primitive = PrimitiveNamed(*name);
    if (!primitive)
        return UsageError("--primitive takes lathe, prism or sor");

    const std::string& output = line->positional[1];
    MemoryProfile profile;
    StderrPrompt prompt(line->Has("--yes"));
    CVorlanEditorDoc doc(profile, prompt);
    SettingReader reader(*line);
    reader.Integer("--proportional", settings::ProportionalFactor, doc.ProportionalFactor);
    reader.Number("--sweep-height", settings::SweepHeight, doc.sweepHeight);
    reader.Integer("--steps", settings::EditorSteps, doc.EditorSteps);
    doc.objectName = PovIdentifierForFile(output);
    if (const std::string* name = line->Value("--name")) {
        if (const auto refusal = PovIdentifierProblem(*name))
            reader.Refuse(*refusal);
        doc.objectName = *name;
    }
    if (reader.Failed())
        return reader.Report();
    if (line->Has("--normalize"))
        doc.PropMapping = 0;
    if (line->Has("--proportional"))
        doc.PropMapping = 1;
    doc.primitive = *primitive;
    doc.conicSweep = line->Has("--conic-sweep") ? 1 : 0;
    doc.open = line->Has("--open") ? 1 : 0;
    doc.sturm = line->Has("--sturm") ? 1 : 0;

    if (!OpenDocument(doc, prompt, line->positional[0]))
        return kExitFailed;
    return WritePovFile(doc, output) ? kExitOk : kExitFailed;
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
    if (!OpenDocument(doc, prompt, line->positional[0]))
        return kExitFailed;
    const auto text = PovClipboardText(doc, line->Has("--prism") ? kPrism : kLathe);
    if (!text)
        return kExitFailed;
    std::cout << *text << std::flush;
    return std::cout ? kExitOk : kExitFailed;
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
    VrmlOptions options = VrmlOptions::Presets(doc);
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
    const std::string& output = line->positional[1];
    if (!OpenDocument(doc, prompt, input))
        return kExitFailed;
    if (doc.NodeCount() == 0) {
        std::cerr << "vorlan: " << input << " has no nodes; nothing written\n";
        return kExitFailed;
    }
    return WriteVrmlFile(doc, output, VrmlNameForFile(output), options) ? kExitOk : kExitFailed;
}
