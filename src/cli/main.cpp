// vorlan: inspect, convert and export VorlanEditor documents without a display.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Usage.h"
#include "core/app/Version.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace {

bool AsksForHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

int Print(const std::string& text) {
    std::cout << text;
    return FinishStandardOutput(kExitOk);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return UsageError("no command given");
    const std::string_view name = argv[1];
    if (AsksForHelp(name) || name == "help")
        return Print(UsageText());
    if (name == "--version") {
        std::cout << "vorlan " << kProgramVersion << '\n';
        return FinishStandardOutput(kExitOk);
    }
    const Arguments args(argv + 2, argv + argc);
    for (const Command& command : Commands())
        if (command.name == name)
            return std::ranges::any_of(args, AsksForHelp) ? Print(CommandUsage(command))
                                                          : command.run(args);
    return UsageError("unknown command '" + std::string(name) + "'");
}
