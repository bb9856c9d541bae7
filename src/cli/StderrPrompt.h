// The command-line tool's prompt: messages go to stderr without their leading blanks, each on
// one line; a Yes/No question is answered No unless the user passed --yes.
#pragma once

#include "core/platform/Prompt.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

class StderrPrompt : public Prompt {
public:
    explicit StderrPrompt(bool assumeYes = false) : m_assumeYes(assumeYes) {}

    PromptAnswer Show(std::string_view text, PromptIcon /*icon*/, PromptButtons buttons) override {
        // One line per message, so that scripts can read one failure per line.
        const std::size_t start = text.find_first_not_of(' ');
        std::string line(start == std::string_view::npos ? std::string_view() : text.substr(start));
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::cerr << line << '\n';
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
