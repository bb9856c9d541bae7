#include "cli/Usage.h"

#include <algorithm>

namespace {

// Where the commands' descriptions start in the full text.
constexpr std::size_t kDescriptionColumn = 29;
// The width of an option's name and value before its meaning.
constexpr std::size_t kOptionWidth = 30;

constexpr std::string_view kHeader = "usage: vorlan COMMAND [ARGUMENTS]\n\nCommands:\n";
constexpr std::string_view kOutputNote =
    "An output file given as - is standard output; a symbolic link is written through to the\n"
    "file it names, which keeps its mode.\n";

std::string Synopsis(const Command& command) {
    std::string synopsis = std::string(command.name) + " " + command.operands;
    if (!command.options.empty())
        synopsis += " [OPTIONS]";
    return synopsis;
}

// Each line of `text` after `indent` spaces.
std::string Indented(std::string_view text, std::size_t indent) {
    std::string lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines += std::string(indent, ' ') + std::string(text.substr(start, end - start)) + '\n';
        start = end + 1;
    }
    return lines;
}

// "  name    description", the description starting in its column, or on the next line there
// when the name reaches it.
std::string Entry(std::string_view name, std::string_view description) {
    const std::string head = "  " + std::string(name);
    const std::string body = Indented(description, kDescriptionColumn);
    if (head.size() >= kDescriptionColumn)
        return head + '\n' + body;
    return head + body.substr(head.size());
}

// One line per option, its meaning after its name and value, its default last; an option
// without a meaning of its own goes on the next one's line.
std::string OptionLines(std::span<const Option> options, std::size_t indent) {
    std::string lines;
    std::string names;
    for (const Option& option : options) {
        if (!names.empty())
            names += ' ';
        names += option.name;
        if (option.TakesValue())
            names += " " + std::string(option.argument);
        if (option.meaning.empty())
            continue;
        std::string line = std::string(indent, ' ') + names;
        line.resize(std::max(line.size() + 2, indent + kOptionWidth), ' ');
        line += option.meaning;
        if (option.shownDefault != nullptr)
            line += " (" + option.shownDefault() + ")";
        lines += line + '\n';
        names.clear();
    }
    return lines;
}

} // namespace

std::string UsageText() {
    std::string text(kHeader);
    for (const Command& command : Commands())
        text += Entry(Synopsis(command), command.description) + OptionLines(command.options, 6);
    text += Entry("--help", "show this text");
    text += Entry("COMMAND --help", "show the command's part of it");
    text += Entry("--version", "show the program's version");
    return text + '\n' + std::string(kOutputNote);
}

std::string CommandUsage(const Command& command) {
    std::string text =
        "usage: vorlan " + Synopsis(command) + '\n' + Indented(command.description, 2);
    if (!command.options.empty())
        text += "\nOptions:\n" + OptionLines(command.options, 2);
    if (command.writesFile)
        text += '\n' + std::string(kOutputNote);
    return text;
}
