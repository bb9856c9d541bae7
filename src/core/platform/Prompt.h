// Modal messages to the user: a text, an icon and a set of buttons, answered by the button
// pressed. The GUI shows a message box titled "VorlanEditor", the command-line tool prints to
// stderr, and the tests script the answers and record the texts.
#pragma once

#include <string_view>

// None: a plain box with no icon.
enum class PromptIcon { Exclamation, Question, Information, None };
enum class PromptButtons { Ok, YesNo, YesNoCancel };
// NotShown: the message could not be put on the screen; callers that must be acknowledged
// ask again.
enum class PromptAnswer { NotShown, Ok, Yes, No, Cancel };

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual PromptAnswer Show(std::string_view text, PromptIcon icon, PromptButtons buttons) = 0;

    // The program's usual failure message: exclamation icon and a single OK button.
    void Warn(std::string_view text) { Show(text, PromptIcon::Exclamation, PromptButtons::Ok); }
};
