// What the commands act on, and the registration of each area's commands.
#pragma once

#include <functional>

class CGLView;
class CMainFrame;
class CommandRegistry;
class Prompt;
class CVorlanEditorDoc;
class CVorlanEditorView;

// The document commands that the application serves, each asking first whether to save.
struct FileHandlers {
    std::function<void()> newDocument;
    std::function<void()> open;
    std::function<void()> save;
    std::function<void()> saveAs;
};

struct CommandTargets {
    CMainFrame& frame;
    CVorlanEditorDoc& document;
    CVorlanEditorView& editor;
    CGLView& preview;
    // The boxes the commands show.
    Prompt& prompt;
    const FileHandlers& file;
};

void RegisterFileCommands(CommandRegistry& registry, const CommandTargets& targets);
void RegisterEditCommands(CommandRegistry& registry, const CommandTargets& targets);
void RegisterViewCommands(CommandRegistry& registry, const CommandTargets& targets);
void RegisterToolCommands(CommandRegistry& registry, const CommandTargets& targets);
void RegisterPreviewCommands(CommandRegistry& registry, const CommandTargets& targets);
void RegisterHelpCommands(CommandRegistry& registry, const CommandTargets& targets);

inline void RegisterAllCommands(CommandRegistry& registry, const CommandTargets& targets) {
    RegisterFileCommands(registry, targets);
    RegisterEditCommands(registry, targets);
    RegisterViewCommands(registry, targets);
    RegisterToolCommands(registry, targets);
    RegisterPreviewCommands(registry, targets);
    RegisterHelpCommands(registry, targets);
}
