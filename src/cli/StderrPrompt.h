// The command-line tool's prompt: messages go to stderr without their leading blanks; a
// Yes/No question is answered No unless the user passed --yes.
#pragma once

#include "core/platform/Prompt.h"

#include <iostream>
#include <string_view>

class StderrPrompt : public Prompt {
public:
    explicit StderrPrompt(bool assumeYes = false) : m_assumeYes(assumeYes) {}

    PromptAnswer Show(std::string_view text, PromptIcon /*icon*/, PromptButtons buttons) override {
        const std::size_t start = text.find_first_not_of(' ');
        std::cerr << (start == std::string_view::npos ? std::string_view() : text.substr(start))
                  << '\n';
        ++m_count;
        if (buttons == PromptButtons::Ok)
            return PromptAnswer::Ok;
        return m_assumeYes ? PromptAnswer::Yes : PromptAnswer::No;
    }

    // How many messages have been shown so far.
    int Count() const { return m_count; }

private:
    bool m_assumeYes;
    int m_count = 0;
};
