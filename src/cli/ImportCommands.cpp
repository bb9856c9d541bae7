// `vorlan import` and `vorlan points`: curves in from POV-Ray text and lists of points, and a
// document's nodes out as such a list.
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/import/CurveImport.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/MemoryProfile.h"
#include "core/platform/SameFile.h"

#include <iostream>

namespace {

// ".pov, .inc or .txt".
std::string ImportEndings() {
    // Built from the same table that ImportFormatFor picks from, so the message follows when a
    // format is added.
    std::vector<std::string> endings;
    for (const ImportFormat& format : ImportFormats())
        endings.push_back("." + std::string(format.extension));
    return Alternatives(endings);
}

// Files larger than this are no curve anyone measured or exported.
constexpr std::uint64_t kMostImportBytes = 64u << 20;

} // namespace

int RunImport(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args, kImportOptions, problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 2)
        return UsageError("import takes an input file and an output document");
    if (const auto conflict = MappingConflict(*line))
        return UsageError(*conflict);
    const std::string& input = line->positional[0];
    // The input's name alone picks the format; its content is not looked at until the format's own
    // reader gets it.
    const ImportFormat* format = ImportFormatFor(input);
    if (format == nullptr)
        return UsageError("import reads " + ImportEndings() + " files");
    // A list of points has no objects, and neither it nor a drawing has a mapping: they are
    // placed by their bounding box.
    const std::string_view named = kImportNameOption.name;
    // Each option is refused where the format has no use for it. Normalizing and the proportional
    // factor need a mapped format; the name also passes for a format with objects. So a drawing,
    // which has objects but no mapping, accepts the name and refuses the other two, and a list of
    // points refuses all three.
    for (const std::string_view name :
         {named, kNormalizeOption.name, settings::ProportionalFactor.flag.name})
        if (line->Has(name) && !(format->mapped || (name == named && format->objects)))
            return UsageError(std::string(name) + " applies to " +
                              (name == named ? "POV-Ray text or a drawing" : "POV-Ray text") +
                              ", not to " + std::string(format->noun));
    // Resolved once, so that the path compared with the input is the very path saved to at the
    // end.
    const std::string output = OutputPath(line->positional[1]);
    if (IsSameFile(input, output))
        return RefuseOverwritingInput(output);

    ImportOptions options;
    SettingReader reader(*line);
    reader.Integer(settings::ProportionalFactor, options.proportionalFactor);
    reader.Integer(settings::import::Size, options.size);
    // The reader fills a float, so the default goes in through one and the result is copied back
    // only after the Failed check.
    float tolerance = static_cast<float>(options.tolerance);
    reader.Number(settings::import::Tolerance, tolerance);
    if (reader.Failed())
        return reader.Report();
    options.tolerance = tolerance;
    if (line->Has(kNormalizeOption))
        options.mapping = PovMapping::Normalize;
    if (const std::string* name = line->Value(kImportNameOption))
        options.name = *name;

    std::string error;
    // The limit is 64 * 1,048,576 = 67,108,864 bytes; a file that cannot be read ends the command
    // with the reason in `error`.
    const std::optional<std::string> text = ReadWholeFile(input, error, kMostImportBytes);
    if (!text) {
        std::cerr << "vorlan: cannot read " << QuotedFileName(input) << ": " << error << '\n';
        return kExitFailed;
    }
    // The whole text is turned into a curve before a document exists, so input that does not parse
    // leaves the output file untouched.
    const Imported<Curve> curve = format->read(*text, options);
    if (!curve) {
        std::cerr << "vorlan: " << input << ": " << curve.error.Text() << '\n';
        return kExitFailed;
    }
    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    // The curve replaces that of a new document, so everything else that is saved comes from the
    // new document's own state.
    if (!doc.OnNewDocument())
        return kExitFailed;
    doc.ReplaceCurve(*curve.value);
    return doc.OnSaveDocument(output) ? kExitOk : kExitFailed;
}

int RunPoints(const Arguments& args) {
    // There are no options here, so the arguments are not parsed: whatever the single one is, it
    // is taken as the document's name.
    if (args.size() != 1)
        return UsageError("points takes one document");
    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    if (!OpenWithoutComplaint(doc, prompt, args[0]))
        return kExitFailed;
    std::cout << NodeListText(doc.CurveValue());
    return FinishStandardOutput(kExitOk);
}
