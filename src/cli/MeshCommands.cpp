// `vorlan mesh`, `vorlan measure` and `vorlan drawing`: the watertight mesh export, the
// solid's measurements and the full-size drawing without a display, with the settings of a
// fresh profile unless options say otherwise.
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "core/doc/VorlanEditorDoc.h"
#include "core/export/DrawingWriter.h"
#include "core/export/MeshExport.h"
#include "core/platform/MemoryProfile.h"
#include "core/platform/SameFile.h"

#include <charconv>
#include <iostream>
#include <optional>

namespace {

// The options every mesh command shares, read into the export settings of the document.
bool ReadMeshSettings(const CommandLine& line, const CVorlanEditorDoc& doc,
                      MeshExportSettings& settings, SettingReader& reader) {
    // This assigns the whole struct, so it must come before every other write to `settings`. The
    // density is taken from the document's solid settings as they stand at the call, and serves as
    // the default for the steps and sections read below.
    settings = MeshExportSettings::WithDensity(doc.solidSettings.steps, doc.solidSettings.sections);
    if (line.Has(kPrismOption))
        settings.solid = Solid::Prism;
    reader.Integer(settings::mesh::Steps, settings.steps);
    reader.Integer(settings::mesh::Sections, settings.sections);
    // The rows hold references into `settings`, so assigning to `value` in the loop changes the
    // export settings themselves.
    const struct {
        const RealSetting& setting;
        MeshSizeBy by;
        double& value;
    } sizes[] = {{settings::mesh::Scale, MeshSizeBy::Scale, settings.scale},
                 {settings::mesh::HeightMm, MeshSizeBy::Height, settings.heightMm},
                 {settings::mesh::WidthMm, MeshSizeBy::Width, settings.widthMm}};
    for (const auto& size : sizes) {
        // Only a size given on the command line may set sizeBy. With --height-mm 120, heightMm
        // becomes 120 and sizeBy becomes Height, while the scale and the width are passed over.
        // With no size given, sizeBy keeps what WithDensity chose. If several got through, the
        // last row would win, which is why Prepare calls AsksOneSize first.
        if (!line.Has(size.setting.flag.name))
            continue;
        float value = static_cast<float>(size.value);
        reader.Number(size.setting, value);
        size.value = value;
        settings.sizeBy = size.by;
    }
    const struct {
        const RealSetting& setting;
        double& value;
    } thicknesses[] = {{settings::mesh::WallMm, settings.wallMm},
                       {settings::mesh::BottomMm, settings.bottomMm}};
    // Wall and bottom do not exclude each other and select no mode, so they need no Has check.
    // They pass through a float because that is what the reader fills.
    for (const auto& thickness : thicknesses) {
        float value = static_cast<float>(thickness.value);
        reader.Number(thickness.setting, value);
        thickness.value = value;
    }
    return !reader.Failed();
}

// The solid has one size: by its scale, its height or its width.
bool AsksOneSize(const CommandLine& line) {
    namespace mesh = settings::mesh;
    // Counts the size options that are present, whatever their values. None is fine and leaves the
    // default size; a height together with a width counts 2 and is refused.
    int asked = 0;
    for (const RealSetting* size : {&mesh::Scale, &mesh::HeightMm, &mesh::WidthMm})
        asked += line.Has(size->flag.name) ? 1 : 0;
    return asked <= 1;
}

// Prints the name, the exact value and the mesh's value, parted by single blanks. std::to_chars
// ignores the locale, so the decimal point stays a point, and it writes at most 9 significant
// digits: 1234.5 prints as 1234.5. That takes far less than the 96 bytes. The buffer is used again
// for the second number, so the first must be printed before it.
void PrintRow(const char* name, double exact, double mesh) {
    char buffer[96];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, exact, std::chars_format::general, 9);
    std::cout << name << ' ' << std::string_view(buffer, end.ptr);
    end = std::to_chars(buffer, buffer + sizeof buffer, mesh, std::chars_format::general, 9);
    std::cout << ' ' << std::string_view(buffer, end.ptr) << '\n';
}

// What both commands work with, ready once Prepare has read the command line (with
// `positional` arguments), the settings and the document; Prepare gives the exit code when
// any of that failed.
struct MeshCommand {
    CommandLine line;
    MemoryProfile profile;
    StderrPrompt prompt;
    // Members are initialized in the order of their declaration, so the profile and the prompt
    // must stay above the document that is constructed from them.
    CVorlanEditorDoc doc{profile, prompt};
    MeshExportSettings settings;

    // Reads the document at the time of the call, so it is of use only after Prepare has returned
    // no exit code.
    MeshSource Source() const { return {doc.CurveValue(), doc.curveSettings, doc.povOptions}; }

    // An empty result means success; a value is the exit code, and the caller returns it at once.
    // The checks of the command line come first and the document is opened last, so wrong usage is
    // reported without loading anything.
    std::optional<int> Prepare(const Arguments& args, std::size_t positional,
                               const std::string& usage,
                               std::span<const Option> options = kMeshOptions) {
        std::string problem;
        auto parsed = ParseCommandLine(args, options, problem);
        if (!parsed)
            return UsageError(problem);
        line = std::move(*parsed);
        if (line.positional.size() != positional)
            return UsageError(usage);
        if (!AsksOneSize(line))
            return UsageError("give one of --scale, --height-mm and --width-mm");
        // The address of the option table tells the mesh command from the drawing command, which
        // also has two positional arguments but passes its own table. Measuring has one argument
        // and skips this check. Passing a copy of kMeshOptions would silently turn it off.
        if (positional == 2 && options.data() == kMeshOptions &&
            !MeshFormatForPath(line.positional[1]))
            return UsageError("mesh writes " + MeshExtensionList() + " files");
        if (positional == 2 && IsSameFile(line.positional[0], line.positional[1]))
            return RefuseOverwritingInput(line.positional[1]);
        // Read before the document is opened, so the default density is that of the fresh document
        // and its empty profile.
        SettingReader reader(line);
        if (!ReadMeshSettings(line, doc, settings, reader))
            return reader.Report();
        if (!OpenWithoutComplaint(doc, prompt, line.positional[0]))
            return kExitFailed;
        return std::nullopt;
    }
};

} // namespace

int RunMesh(const Arguments& args) {
    MeshCommand command;
    if (const auto exit = command.Prepare(
            args, 2, "mesh takes an input document and an output " + MeshExtensionList() + " file"))
        return *exit;
    return WriteMeshFile(command.Source(), command.line.positional[1], command.settings,
                         command.prompt)
               ? kExitOk
               : kExitFailed;
}

int RunMeasure(const Arguments& args) {
    MeshCommand command;
    if (const auto exit = command.Prepare(args, 1, "measure takes one document"))
        return *exit;
    const SolidMeasurement measurement = MeasureSolid(command.Source(), command.settings);
    // An empty refusal is the sign of success; otherwise its text goes to stderr and no table is
    // started on stdout.
    if (!measurement.refusal.empty()) {
        command.prompt.Warn(measurement.refusal);
        return kExitFailed;
    }
    // Names the columns for the rows that PrintRow writes.
    std::cout << "measure exact mesh\n";
    PrintRow("height", measurement.exact.height, measurement.mesh.height);
    // A lathe solid is round, so one diameter describes its footprint; a prism needs a width and a
    // depth.
    if (command.settings.solid == Solid::Lathe) {
        PrintRow("diameter", measurement.exact.diameter, measurement.mesh.diameter);
    } else {
        PrintRow("width", measurement.exactFootprint.width, measurement.meshFootprint.width);
        PrintRow("depth", measurement.exactFootprint.depth, measurement.meshFootprint.depth);
    }
    PrintRow("volume", measurement.exact.volume, measurement.mesh.volume);
    PrintRow("area", measurement.exact.area, measurement.mesh.area);
    std::cout << "triangles " << measurement.triangles << "\nvertices " << measurement.vertices
              << '\n';
    return FinishStandardOutput(kExitOk);
}

int RunDrawing(const Arguments& args) {
    MeshCommand command;
    const std::string usage = "drawing takes an input document and an output .svg or .pdf file";
    // With its own option table the drawing command skips the check for mesh formats in Prepare,
    // and so checks its output's ending below.
    if (const auto exit = command.Prepare(args, 2, usage, kDrawingOptions))
        return *exit;
    const std::string output = OutputPath(command.line.positional[1]);
    // The ending is judged on the name as typed, while the file is written to the path that
    // OutputPath gave.
    if (!IsDrawingPath(command.line.positional[1]))
        return UsageError("drawing writes .svg or .pdf files");
    const std::string* paperName = command.line.Value(kPaperOption);
    // Without the option the paper is A4. A name that is not known gives null, which is reported
    // as wrong usage.
    const DrawingPaper* paper = DrawingPaperNamed(paperName ? *paperName : "A4");
    if (!paper)
        return UsageError("--paper takes A4 or Letter");
    return WriteDrawingFile(command.Source(), command.settings, *paper, command.doc.Title(), output,
                            command.prompt)
               ? kExitOk
               : kExitFailed;
}
