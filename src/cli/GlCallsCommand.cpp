// `vorlan gl-calls`: the OpenGL call stream the lathe or prism builder emits for a document,
// one call per line, so that the exact geometry can go with a bug report or a golden test.
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/platform/MemoryProfile.h"
#include "core/preview/PreviewLists.h"
#include "core/preview/RecordingSink.h"

#include <cstdio>

namespace {

// Writes one recorded call as a line of its own. The text goes out by its length through stdio,
// the same stream that the newline uses, so the two stay in order.
void PrintCall(const GlCall& call) {
    const std::string line = FormatGlCall(call);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int RunGlCalls(const Arguments& args) {
    std::string problem;
    const auto line = ParseCommandLine(args, kGlCallsOptions, problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.empty())
        return UsageError("gl-calls needs a document");
    if (line->positional.size() > 1)
        return UsageError("gl-calls takes one document");

    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    SettingReader reader(*line);
    // A reference into the document, so each value read below lands in the settings that both
    // builders take their input from.
    SolidSettings& solid = doc.solidSettings;
    reader.Integer(settings::Sections, solid.sections);
    reader.Integer(settings::PreviewSteps, solid.steps);
    reader.Number(settings::ExtrusionHeight, solid.extrusionHeight);
    // One check covers the three reads above, and it ends the command before the document is
    // opened.
    if (reader.Failed())
        return reader.Report();
    solid.flipNormals = line->Has(kFlipNormalsOption);
    if (!OpenWithoutComplaint(doc, prompt, line->positional[0]))
        return kExitFailed;

    const bool prism = line->Has(kPrismOption);
    if (!HasSolid(doc, prism ? Solid::Prism : Solid::Lathe))
        return kExitFailed;
    // The sink hands its calls to PrintCall, so the builder produces the listing without a GL
    // context.
    RecordingSink sink(PrintCall);
    PreviewListHandles lists;
    const bool built = prism ? BuildPrismLists(doc.CurveValue(), solid.Prism(), lists, sink, prompt)
                             : BuildLatheList(doc.CurveValue(), solid.Lathe(), lists, sink, prompt);
    // A failed build goes through FinishStandardOutput as well, since calls may already have been
    // written by then.
    return FinishStandardOutput(built ? kExitOk : kExitFailed);
}
