// The program's messages as modal message boxes titled "VorlanEditor".
#pragma once

#include "core/platform/Prompt.h"

class QWidget;

class MessageBoxPrompt : public Prompt {
public:
    PromptAnswer Show(std::string_view text, PromptIcon icon, PromptButtons buttons) override;
    // The window the boxes are modal to; none before the main window exists.
    void SetParent(QWidget* parent) { m_parent = parent; }

private:
    QWidget* m_parent = nullptr;
};
