// The Help menu: the user manual, the keyboard reference and the about box.
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/help/HelpCommands.h"

#include <QMainWindow>

// Adds the rows that open the manual, the keyboard help and the about box, each through a free
// function that is given the main window. No row has a rule, so these commands are always enabled.
// The handlers hold the frame by reference, so it must outlive them.
void RegisterHelpCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using enum CommandId;
    using K = QKeySequence;
    QMainWindow& frame = targets.window.window;
    registry.Add({UserManual,
                  "User &Manual\tF1",
                  {K("F1")},
                  "Shows the user manual\nUser Manual",
                  {},
                  [&frame] { ShowUserManual(&frame); }});
    // Without "\n" in the prompt the tool tip comes from the menu text: "Keyboard Help...".
    registry.Add({KeyboardHelp,
                  "&Keyboard Help...",
                  {},
                  "Shows the functions accessible via the keyboard.",
                  {},
                  [&frame] { ShowKeyboardHelp(&frame); }});
    registry.Add({AppAbout,
                  "&About VorlanEditor...",
                  {},
                  "Display program information, version number and copyright\nAbout",
                  {},
                  [&frame] { ShowAboutDialog(&frame); }});
}
