// vorlan: inspect, convert and export VorlanEditor documents without a display.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Usage.h"
#include "core/app/Version.h"

#include <algorithm>
#include <iostream>
#include <new>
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
    for (const Command& command : Commands()) {
        if (command.name != name)
            continue;
        if (std::ranges::any_of(args, AsksForHelp))
            return Print(CommandUsage(command));
        // The commands tell of memory running out for what they hold large; anything else
        // that runs out still ends with a message rather than an abort.
        try {
            return command.run(args);
        } catch (const std::bad_alloc&) {
            std::cerr << "vorlan: not enough memory for " << name << '\n';
            return kExitFailed;
        }
    }
    return UsageError("unknown command '" + std::string(name) + "'");
}
