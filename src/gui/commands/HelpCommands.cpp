// The Help menu.
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"

// Adds the rows for the keyboard help and the about box. Both leave the handler empty, and
// CommandRegistry::Run asserts one for an enabled command, so their rules must refuse while that
// is so.
void RegisterHelpCommands(CommandRegistry& registry, const CommandTargets&) {
    using enum CommandId;
    registry.Add({KeyboardHelp,
                  "&Keyboard Help...",
                  {},
                  "Shows the functions accessible via the keyboard.",
                  {},
                  {},
                  Later()});
    registry.Add({AppAbout,
                  "&About VorlanEditor...",
                  {},
                  "Display program information, version number and copyright\nAbout",
                  {},
                  {},
                  Later()});
}
