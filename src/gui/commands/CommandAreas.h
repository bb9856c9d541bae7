// What the commands act on, and the registration of each area's commands.
#pragma once

#include <functional>

class BackgroundPictureCommands;
class CGLView;
class NodesPanel;
class MeshExportCommands;
class CommandRegistry;
class Prompt;
class CVorlanEditorDoc;
class CVorlanEditorView;
class QMainWindow;
class QToolBar;

// The document commands that the application serves, each asking first whether to save.
struct FileHandlers {
    std::function<void()> newDocument;
    std::function<void()> open;
    std::function<void()> save;
    std::function<void()> saveAs;
};

// The parts of the main window that the commands act on. The frame hands them over when it
// registers the areas, so that the commands know nothing of the frame that holds them.
struct CommandWindow {
    // The parent of the commands' dialogs; Exit closes it.
    QMainWindow& window;
    QToolBar& editBar;
    QToolBar& previewBar;
    MeshExportCommands& mesh;
    // "Split": the splitter bar moved from the keyboard.
    std::function<void()> trackSplitter;
    NodesPanel& nodes;
    BackgroundPictureCommands& picture;
};

struct CommandTargets {
    CommandWindow window;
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
// View > Nodes and the background picture: what tracing and typed coordinates need.
void RegisterTracingCommands(CommandRegistry& registry, const CommandTargets& targets);

inline void RegisterAllCommands(CommandRegistry& registry, const CommandTargets& targets) {
    RegisterFileCommands(registry, targets);
    RegisterEditCommands(registry, targets);
    RegisterViewCommands(registry, targets);
    RegisterToolCommands(registry, targets);
    RegisterPreviewCommands(registry, targets);
    RegisterHelpCommands(registry, targets);
    RegisterTracingCommands(registry, targets);
}
