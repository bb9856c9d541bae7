// vorlan: inspect, convert and export VorlanEditor documents without a display.
#include "Commands.h"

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
  --help                     show this text
)";

struct Command {
    std::string_view name;
    int (*run)(const Arguments&);
};

constexpr Command kCommands[] = {
    {"info", RunInfo},
    {"convert", RunConvert},
    {"gl-calls", RunGlCalls},
};

} // namespace

int UsageError(const std::string& problem) {
    std::cerr << "vorlan: " << problem << "\nTry 'vorlan --help'.\n";
    return kExitUsage;
}

int main(int argc, char** argv) {
    if (argc < 2)
        return UsageError("no command given");
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << kUsage;
        return kExitOk;
    }
    const Arguments args(argv + 2, argv + argc);
    for (const Command& command : kCommands)
        if (command.name == name)
            return command.run(args);
    return UsageError("unknown command '" + std::string(name) + "'");
}
