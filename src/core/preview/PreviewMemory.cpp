#include "preview/PreviewMemory.h"

#include "platform/Prompt.h"

bool ReportInsufficientMemory(Prompt& prompt) {
    // The user must acknowledge the message; a box that could not be shown is shown again.
    while (prompt.Show("   Insufficient Memory for Preview!", PromptIcon::Exclamation,
                       PromptButtons::Ok) == PromptAnswer::NotShown) {
    }
    return false;
}
