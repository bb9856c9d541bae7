/*
 * Builds the table that ties each subcommand's name to its usage text, its options and the
 * function that runs it. The operands of import and mesh are put together from the format lists of
 * the import and export code, so a format added there shows up in the usage text too. The table is
 * made on the first call of Commands and then shared, so the spans handed out stay valid while the
 * program runs.
 */
#include "cli/CommandTable.h"

#include "core/export/MeshExport.h"
#include "core/export/PovOptions.h"
#include "core/import/CurveImport.h"

#include <vector>

namespace {

// "OUT.stl|OUT.obj|OUT.glb".
std::string MeshOutputs() {
    // The empty string marks the first round, which gets no bar before it. The extensions must
    // come without their dot, as the prefix brings it.
    std::string outputs;
    for (const MeshFormat& format : MeshFormats())
        outputs += (outputs.empty() ? "OUT." : "|OUT.") + std::string(format.extension);
    return outputs;
}

// "IN.pov|IN.inc|IN.txt".
std::string ImportInputs() {
    std::string inputs;
    for (const ImportFormat& format : ImportFormats())
        inputs += (inputs.empty() ? "IN." : "|IN.") + std::string(format.extension);
    return inputs;
}

// Each entry is filled by position: name, operands, description, options, writesFile, run.
// Operands are owned strings because two are computed here, while the other texts are views of
// literals. The option spans point at the constant arrays of the header, so they outlive the
// table; empty braces give a command without options.
std::vector<Command> MakeCommands() {
    return {
        {"info",
         "FILE.vor",
         "print the version, the closed state and every node",
         {},
         false,
         RunInfo},
        {"convert",
         "IN.vor OUT.vor",
         "read either document version and write version 1.2",
         {},
         true,
         RunConvert},
        {"import", ImportInputs() + " OUT.vor",
         "make a document of a POV-Ray lathe, prism or sor (nodes back\n"
         "exactly from a cubic spline or a sor, fitted from the other\n"
         "splines) or of a list of points, \"x y\" a line",
         kImportOptions, true, RunImport},
        {"points",
         "IN.vor",
         "print the nodes as a list of points that import reads back",
         {},
         false,
         RunPoints},
        {"gl-calls", "IN.vor",
         "print the OpenGL calls that build the lathe (or the prism),\n"
         "one per line; the settings default to a fresh document's",
         kGlCallsOptions, false, RunGlCalls},
        {"pov", "IN.vor OUT", "export a POV-Ray lathe, prism or sor (CR LF line ends)", kPovOptions,
         true, RunPov},
        {"copy", "IN.vor", "print the clipboard text of a lathe (or a prism)", kCopyOptions, false,
         RunCopy},
        {"vrml", "IN.vor OUT.wrl", "export a VRML 2.0 solid of revolution (CR LF line ends)",
         kVrmlOptions, true, RunVrml},
        {"mesh", "IN.vor " + MeshOutputs(),
         "export a closed triangle mesh of the lathe (or the prism) in\n"
         "millimetres, standing on its lowest point: STL and 3MF with\n"
         "z up, OBJ with y up, glTF with y up in metres",
         kMeshOptions, true, RunMesh},
        {"measure", "IN.vor",
         "print the solid's height, largest diameter (a prism's width and\n"
         "depth), volume and surface area in millimetres, exactly for the\n"
         "sampled profile and for the mesh, then the mesh's triangle and\n"
         "vertex counts",
         kMeshOptions, false, RunMeasure},
        {"drawing", "IN.vor OUT.svg|OUT.pdf",
         "draw the profile (or the outline) at full size in millimetres,\n"
         "as large as the mesh export makes the solid, with its axis, a\n"
         "100 mm scale bar and the document's name: a PDF tiled over\n"
         "pages with marks to align them by, or an SVG sheet",
         kDrawingOptions, true, RunDrawing},
        {"picture", "IN.vor OUT.png --width W --height H",
         "draw the 3D pane's picture of the lathe (or the prism) as a PNG\n"
         "file, with a fresh profile's colours and lights; drawn off-screen\n"
         "by Mesa's software renderer, with no window and no display",
         kPictureOptions, true, RunPicture},
    };
}

} // namespace

std::string DefaultPrimitiveName() {
    const auto primitive = static_cast<std::size_t>(PovOptions{}.primitive);
    // The enumerator's value is the index into the choices, so both must keep the same order. If
    // the list were shorter than the enumeration, at() would throw rather than read past the end.
    // The view is copied because the option's shownDefault returns an owned string.
    return std::string(Choices(kPrimitiveOption.argument).at(primitive));
}

std::span<const Command> Commands() {
    // A local static is initialized once, even with several threads calling, and its elements do
    // not move afterwards.
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}
