#include "core/app/EditorStart.h"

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
