// `vorlan picture`: the 3D pane's picture of a document as a PNG file, drawn as the pane draws
// it (its camera, lights, colours and lists) but into memory by Mesa's off-screen renderer, so
// that it needs neither a window nor a display.
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/export/ExportFile.h"
#include "core/export/PngWriter.h"
#include "core/gl/OffscreenContext.h"
#include "core/gl/PreviewFrame.h"
#include "core/platform/MemoryProfile.h"
#include "core/platform/SameFile.h"

#include <iostream>

int RunPicture(const Arguments& args) {
    namespace picture = settings::picture;
    std::string problem;
    const auto line = ParseCommandLine(args, kPictureOptions, problem);
    if (!line)
        return UsageError(problem);
    if (line->positional.size() != 2)
        return UsageError("picture takes an input document and an output PNG file");
    if (!line->Has(picture::Width.flag.name) || !line->Has(picture::Height.flag.name))
        return UsageError("picture needs " + std::string(picture::Width.flag.name) + " and " +
                          std::string(picture::Height.flag.name));
    int width = 0;
    int height = 0;
    float turn = 0.0f;
    float tilt = 0.0f;
    SettingReader reader(*line);
    reader.Integer(picture::Width, width);
    reader.Integer(picture::Height, height);
    reader.Number(picture::Turn, turn);
    reader.Number(picture::Tilt, tilt);
    if (reader.Failed())
        return reader.Report();

    const std::string& input = line->positional[0];
    const std::string output = OutputPath(line->positional[1]);
    if (IsSameFile(input, output))
        return RefuseOverwritingInput(output);
    MemoryProfile profile;
    StderrPrompt prompt;
    CVorlanEditorDoc doc(profile, prompt);
    if (!OpenWithoutComplaint(doc, prompt, input))
        return kExitFailed;
    PreviewSwitches switches;
    switches.solid = line->Has(kPrismOption) ? Solid::Prism : Solid::Lathe;
    if (!HasSolid(doc, switches.solid))
        return kExitFailed;
    PreviewSettings settings;
    settings.LoadColours(profile);
    PreviewCamera camera;
    camera.TurnBy(turn, tilt);

    const OffscreenContext context(width, height);
    if (!context.Problem().empty()) {
        std::cerr << "vorlan: " << context.Problem() << '\n';
        return kExitFailed;
    }
    DrawPreviewPicture(context.Gl(), doc.CurveValue(), doc.solidSettings, settings, switches,
                       camera, width, height, prompt);
    // A solid that could not be built has been reported.
    if (prompt.Count() > 0)
        return kExitFailed;
    const auto png = EncodePng(width, height, context.RgbPixels(), problem);
    if (!png) {
        std::cerr << "vorlan: cannot encode the picture: " << problem << '\n';
        return kExitFailed;
    }
    return WriteExportBytes(output, *png, prompt) ? kExitOk : kExitFailed;
}
