// The View menu's rows for work copied from elsewhere: the Nodes panel with its typed
// coordinates, and the picture to trace under the curve.
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/nodes/NodesPanel.h"
#include "gui/picture/BackgroundPictureCommands.h"

// Adds the rows that show the Nodes panel and that choose or remove the picture under the curve.
// The handlers and rules hold references to the panel and the picture commands, and ask them for
// their state at each call.
void RegisterTracingCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using enum CommandId;
    NodesPanel& nodes = targets.window.nodes;
    BackgroundPictureCommands& picture = targets.window.picture;
    // Handler and tick both go by isHidden(), so they cannot disagree: a hidden panel has no tick
    // and is shown, any other is ticked and gets hidden.
    registry.Add({ViewNodes,
                  "&Nodes",
                  {},
                  "Show or hide the list of nodes, whose coordinates can be typed\nNodes",
                  {},
                  [&nodes] { nodes.setVisible(nodes.isHidden()); },
                  {},
                  [&nodes] { return !nodes.isHidden(); }});
    registry.Add({BackgroundPicture,
                  "&Background Picture...",
                  {},
                  "Show a PNG or JPEG picture under the curve to trace it\nBackground Picture",
                  {},
                  [&picture] { picture.ChoosePicture(); }});
    // Only this picture row has a rule, as a picture can be chosen at any time but removed only
    // when there is one.
    registry.Add({RemoveBackgroundPicture,
                  "&Remove Background Picture",
                  {},
                  "Take the picture away from under the curve\nRemove Background Picture",
                  {},
                  [&picture] { picture.RemovePicture(); },
                  [&picture] { return picture.HasPicture(); }});
}
