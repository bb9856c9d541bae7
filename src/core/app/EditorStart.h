// What a start of the editor asks for, read from its command line the way the application
// reads it: the first argument that is no option names the document, and "--new-window"
// keeps this start to itself instead of handing the document to a running editor.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct EditorStart {
    static constexpr std::string_view kNewWindowOption = "--new-window";

    // The document's name as its bytes, made absolute against `workingDirectory` (left as
    // given when that is unknown); empty when there is none.
    std::string document;
    bool newWindow = false;

    // These arguments, against the process's working directory.
    static EditorStart OfThisProcess(std::span<const char* const> arguments);
};

// The arguments without the program's name.
EditorStart ParseEditorStart(std::span<const char* const> arguments,
                             std::string_view workingDirectory);
