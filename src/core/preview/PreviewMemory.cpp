#include "core/preview/PreviewMemory.h"

#include "core/platform/Prompt.h"

bool ReportInsufficientMemory(Prompt& prompt) {
    // The user must acknowledge the message, so a box that could not be shown is shown
    // again; but not for ever, or a desktop that can show no box at all would freeze the
    // program here.
    for (int attempt = 0; attempt < kMemoryMessageAttempts; ++attempt)
        if (prompt.Show("   Insufficient Memory for Preview!", PromptIcon::Exclamation,
                        PromptButtons::Ok) != PromptAnswer::NotShown)
            break;
    return false;
}
