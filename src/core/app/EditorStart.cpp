#include "core/app/EditorStart.h"

#include <filesystem>

namespace {

std::string Absolute(std::string_view name, std::string_view workingDirectory) {
    if (name.starts_with('/') || workingDirectory.empty())
        return std::string(name);
    std::string path(workingDirectory);
    if (!path.ends_with('/'))
        path += '/';
    return path.append(name);
}

} // namespace

EditorStart ParseEditorStart(std::span<const char* const> arguments,
                             std::string_view workingDirectory) {
    EditorStart start;
    bool named = false;
    for (const char* argument : arguments) {
        const std::string_view word = argument;
        if (word == EditorStart::kNewWindowOption) {
            start.newWindow = true;
        } else if (!named && !word.starts_with('-')) {
            // An empty first name means no document, as it does to the application.
            named = true;
            if (!word.empty())
                start.document = Absolute(word, workingDirectory);
        }
    }
    return start;
}

// A folder that is gone leaves a relative name relative, which no running editor is handed.
EditorStart EditorStart::OfThisProcess(std::span<const char* const> arguments) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return ParseEditorStart(arguments, error ? std::string() : folder.native());
}
