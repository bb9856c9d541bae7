// Where the commands show: the main menu, the two toolbars and the editor's context menu, as
// lists of commands in order.
#pragma once

#include "gui/commands/CommandId.h"

#include <optional>
#include <vector>

struct MenuEntry {
    enum class Kind { Command, Gap, RecentFiles, Submenu };
    Kind kind;
    CommandId id;
    const char* title;
    std::vector<CommandId> items;
};

struct MenuLayout {
    const char* title;
    std::vector<MenuEntry> entries;
};

// A toolbar button, or a gap where there is none.
using ButtonEntry = std::optional<CommandId>;

// The context menu shows its commands under its own texts; a gap has no command.
struct ContextEntry {
    std::optional<CommandId> id;
    const char* text;
};

const std::vector<MenuLayout>& MainMenus();
const std::vector<ButtonEntry>& EditBarButtons();
const std::vector<ButtonEntry>& PreviewBarButtons();
const std::vector<ContextEntry>& EditorContextMenu();
