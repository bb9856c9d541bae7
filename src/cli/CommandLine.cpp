#include "cli/CommandLine.h"

#include "core/doc/VorlanEditorDoc.h"

std::optional<CommandLine> ParseCommandLine(const Arguments& args,
                                            std::initializer_list<Option> options,
                                            std::string& problem) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            line.positional.push_back(arg);
            continue;
        }
        const Option* option = nullptr;
        for (const Option& candidate : options)
            if (candidate.name == arg)
                option = &candidate;
        if (option == nullptr) {
            problem = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (!option->takesValue) {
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

bool OpenDocument(CVorlanEditorDoc& doc, const std::string& path) {
    return doc.OnNewDocument() && doc.OnOpenDocument(path);
}
