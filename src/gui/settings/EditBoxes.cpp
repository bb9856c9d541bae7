/*
 * Warns first, so that the refused box ends up with the focus.
 */
#include "gui/settings/EditBoxes.h"

void ShowRefusal(const BoxRefusal& refusal, Prompt& prompt) {
    prompt.Warn(refusal.message);
    refusal.box->setFocus(Qt::OtherFocusReason);
    refusal.box->SelectText();
}
