// The preview bar: the 3D pane's switches and the solid it shows.
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/preview/GLView.h"

void RegisterPreviewCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using B = ButtonPicture;
    using P = PreviewCommand;
    using enum CommandId;
    CGLView& pane = targets.preview;
    const auto run = [&pane](P command) { return [&pane, command] { pane.Run(command); }; };
    const auto enabled = [&pane](P command) {
        return [&pane, command] { return pane.StateOf(command).enabled; };
    };
    const auto ticked = [&pane](P command) {
        return [&pane, command] { return pane.StateOf(command).checked; };
    };
    registry.Add({FlipNormals,
                  "Flip Normals",
                  {},
                  "Flip the polygon normals\nFlip Normals",
                  B::FlipNormals,
                  run(P::FlipNormals),
                  enabled(P::FlipNormals)});
    registry.Add({GridPlane,
                  "Grid Plane",
                  {},
                  "Show or hide the grid plane\nToggle Grid Plane",
                  B::GridPlane,
                  run(P::GridPlane),
                  enabled(P::GridPlane),
                  ticked(P::GridPlane)});
    registry.Add({SmoothShading,
                  "Smooth Shading",
                  {},
                  "Activates-Deactivates smooth shading\nToggle Smooth Shading",
                  B::SmoothShading,
                  run(P::SmoothShading),
                  enabled(P::SmoothShading),
                  ticked(P::SmoothShading)});
    registry.Add({Lathe,
                  "Lathe",
                  {},
                  "Makes a Lathe preview (surface of revolution)\nLathe",
                  B::Lathe,
                  run(P::Lathe),
                  enabled(P::Lathe),
                  ticked(P::Lathe)});
    registry.Add({Prism,
                  "Prism",
                  {},
                  "Makes a Prism preview (translational sweep)\nPrism",
                  B::Prism,
                  run(P::Prism),
                  enabled(P::Prism),
                  ticked(P::Prism)});
}
