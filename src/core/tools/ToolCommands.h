// When the tool commands (and the selection and curve commands beside them) are enabled and
// ticked, as functions of the editor's state, so every place that shows them agrees.
#pragma once

#include "core/tools/Tool.h"

#include <optional>

enum class ToolCommand {
    Add,
    Insert,
    Select,
    Translate,
    Rotate,
    Scale,
    XMirror,
    YMirror,
    SelectAll,
    SelectNone,
    OpenClose,
};

struct ToolCommandState {
    bool enabled = true;
    std::optional<bool> ticked; // none: not a tickable command
};

ToolCommandState ToolCommandRule(ToolCommand command, Tool current, int groupCount, int nodeCount);
