// vorlan: inspect, convert and export VorlanEditor documents without a display.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "core/app/Version.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage = R"(usage: vorlan COMMAND [ARGUMENTS]

Commands:
  info FILE.vor              print the version, the closed state and every node
  convert IN.vor OUT.vor     read either document version and write version 1.2
  gl-calls IN.vor [--prism] [--sections N] [--steps N] [--height H] [--flip-normals]
                             print the OpenGL calls that build the lathe (or the prism),
                             one per line; the settings default to a fresh document's
  pov IN.vor OUT [OPTIONS]   export a POV-Ray lathe, prism or sor (CR LF line ends)
      --primitive lathe|prism|sor   the object (lathe)
      --name NAME                   the identifier after #declare (OUT's file name)
      --normalize                   lowest point at 0, larger side 1
      --proportional FACTOR         1000 units become FACTOR (the default, with 1)
      --conic-sweep --open --sturm  the object's switches (prism; open and sturm also sor)
      --sweep-height H              the prism's upper height (1.0)
      --steps N                     samples per spline piece when measuring (10)
      --yes                         answer Yes to the question about the rotation axis
  copy IN.vor [--prism] [--yes]
                             print the clipboard text of a lathe (or a prism)
  vrml IN.vor OUT.wrl [OPTIONS]
                             export a VRML 2.0 solid of revolution (CR LF line ends)
      --sections N (16) --steps N (6) --shininess F (0.3) --transparency F (0)
      --smoothing-angle DEG (30) --hole-radius R (0) --flip-normals
      --pigment RRGGBB (3250d2) --emissive RRGGBB (000000) --specular RRGGBB (ffffff)
  mesh IN.vor OUT.stl|OUT.obj|OUT.glb [--prism] [--steps N] [--sections N] [--scale F]
                             export a closed triangle mesh of the lathe (or the prism) in
                             the POV-Ray export's scale with y up, times F (1); steps (5) and
                             sections (24) as the preview's
  measure IN.vor [--prism] [--steps N] [--sections N] [--scale F]
                             print the solid's height, largest diameter, volume and surface
                             area, exactly for the sampled profile and for the mesh, then
                             the mesh's triangle and vertex counts
  --help, COMMAND --help     show this text
  --version                  show the program's version

An output file given as - is standard output; a symbolic link is written through to the
file it names, which keeps its mode.
)";

struct Command {
    std::string_view name;
    int (*run)(const Arguments&);
};

constexpr Command kCommands[] = {
    {"info", RunInfo}, {"convert", RunConvert}, {"gl-calls", RunGlCalls}, {"pov", RunPov},
    {"copy", RunCopy}, {"vrml", RunVrml},       {"mesh", RunMesh},        {"measure", RunMeasure},
};

bool AsksForHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

int PrintUsage() {
    std::cout << kUsage;
    return FinishStandardOutput(kExitOk);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return UsageError("no command given");
    const std::string_view name = argv[1];
    if (AsksForHelp(name) || name == "help")
        return PrintUsage();
    if (name == "--version") {
        std::cout << "vorlan " << kProgramVersion << '\n';
        return FinishStandardOutput(kExitOk);
    }
    const Arguments args(argv + 2, argv + argc);
    for (const Command& command : kCommands)
        if (command.name == name)
            return std::ranges::any_of(args, AsksForHelp) ? PrintUsage() : command.run(args);
    return UsageError("unknown command '" + std::string(name) + "'");
}
