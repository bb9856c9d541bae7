/*
 * Maps a command and the editor's state to enabled and ticked, without keeping any state of its
 * own.
 */
#include "core/tools/ToolCommands.h"

ToolCommandState ToolCommandRule(ToolCommand command, Tool current, int groupCount, int nodeCount) {
    // Turning and scaling one node, or mirroring it, would do nothing useful.
    const bool group = groupCount > 1;
    // The tick follows the current tool even where the command is disabled: Rotate as the current
    // tool with one member gives disabled and ticked.
    const auto tool = [current](Tool which, bool enabled) {
        return ToolCommandState{enabled, current == which};
    };
    switch (command) {
    case ToolCommand::Add:
        return tool(Tool::Add, true);
    case ToolCommand::Insert:
        return tool(Tool::Insert, true);
    case ToolCommand::Select:
        return tool(Tool::Select, true);
    case ToolCommand::Translate:
        return tool(Tool::Translate, true);
    case ToolCommand::Rotate:
        return tool(Tool::Rotate, group);
    case ToolCommand::Scale:
        return tool(Tool::Scale, group);
    case ToolCommand::XMirror:
    case ToolCommand::YMirror:
        return {group, std::nullopt};
    case ToolCommand::SelectAll:
    case ToolCommand::SelectNone:
        return {true, std::nullopt};
    case ToolCommand::OpenClose:
        return {nodeCount > 2, std::nullopt};
    }
    // Reached only by a value outside the enumeration, which gets the defaults: enabled, not
    // tickable.
    return {};
}
