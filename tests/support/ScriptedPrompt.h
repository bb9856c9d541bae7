// A prompt for tests: records every message and answers from a script (OK, or the scripted
// answers in turn).
#pragma once

#include "core/platform/Prompt.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedPrompt : public Prompt {
public:
    struct Shown {
        std::string text;
        PromptIcon icon;
        PromptButtons buttons;
    };

    PromptAnswer Show(std::string_view text, PromptIcon icon, PromptButtons buttons) override {
        shown.push_back({std::string(text), icon, buttons});
        if (!answers.empty()) {
            const PromptAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::No;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& s : shown)
            texts.push_back(s.text);
        return texts;
    }

    std::deque<PromptAnswer> answers;
    std::vector<Shown> shown;
};
