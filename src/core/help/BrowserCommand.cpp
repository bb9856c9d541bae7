/*
 * Builds what starts a browser on a URL, as one command line or as an argument list, by cutting
 * the registered command at its placeholder and adding the URL last, so that anything behind the
 * placeholder is dropped.
 */
#include "core/help/BrowserCommand.h"

namespace {

std::string_view CutAtPlaceholder(std::string_view command) {
    // The quoted form is sought first: a cut at the bare %1 would leave its opening quote behind,
    // and SplitWords would make an empty last word of it.
    for (std::string_view placeholder : {std::string_view("\"%1\""), std::string_view("%1")})
        if (const std::size_t at = command.find(placeholder); at != std::string_view::npos)
            return command.substr(0, at);
    return command;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word by itself, so "" gives an empty argument.
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace

std::string BrowserCommandLine(std::string_view command, std::string_view url) {
    std::string line(CutAtPlaceholder(command));
    return line.append(" ").append(url);
}

std::vector<std::string> BrowserArguments(std::string_view command, std::string_view url) {
    // The URL is never split or unquoted: blanks or quotes in it cannot add arguments.
    std::vector<std::string> arguments = SplitWords(CutAtPlaceholder(command));
    if (arguments.empty())
        return {};
    arguments.emplace_back(url);
    return arguments;
}
