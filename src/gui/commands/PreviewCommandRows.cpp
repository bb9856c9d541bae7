// The preview bar: the 3D pane's switches and the solid it shows; and the View > Preview
// submenu: where the pane's camera looks from.
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/preview/GLView.h"

namespace {

// Adds the camera rows. They are kept apart from the pane's switches because they call the pane's
// own camera methods instead of going through PreviewCommand, and show no tick.
void RegisterPreviewViews(CommandRegistry& registry, CGLView& pane, CVorlanEditorView& editor) {
    using enum CommandId;
    // Makes a handler for one view. The inner lambda copies `view`, a parameter that is gone once
    // `look` returns, but holds the pane by reference, since the pane has to outlive the actions
    // anyway.
    const auto look = [&pane](CameraView view) { return [&pane, view] { pane.Look(view); }; };
    registry.Add({PreviewFront,
                  "&Front",
                  {},
                  "Look at the solid from the front, its axis upright\nFront View",
                  {},
                  look(CameraView::Front)});
    registry.Add({PreviewSide,
                  "&Side",
                  {},
                  "Look at the solid from its right, its axis upright\nSide View",
                  {},
                  look(CameraView::Side)});
    registry.Add({PreviewTop,
                  "&Top",
                  {},
                  "Look down the solid's axis from above\nTop View",
                  {},
                  look(CameraView::Top)});
    // Fit needs a solid to measure the camera's distance by, so it has a rule; the three fixed
    // views and Home have none and are always enabled.
    registry.Add({PreviewFit,
                  "F&it",
                  {},
                  "Bring the camera as near as the whole solid allows\nFit",
                  {},
                  [&pane] { pane.Fit(); },
                  [&pane] { return pane.ShowsSolid(); }});
    // Home from either pane; in the editor it still scrolls to the area's corner too, as
    // the editor's Home always has.
    registry.Add({PreviewHome,
                  "Start &View\tHome",
                  {QKeySequence(Qt::Key_Home)},
                  "Turn the solid back to the start view\nStart View",
                  {},
                  [&pane, &editor] {
                      // The action belongs to the whole window, so the key arrives here whichever
                      // pane has the focus. The focus is therefore asked at the moment of the
                      // command.
                      if (editor.hasFocus())
                          editor.ScrollHome();
                      // This runs in both cases: Home pressed in the editor scrolls the editor and
                      // turns the solid back as well.
                      pane.Home();
                  }});
}

} // namespace

// Adds the pane's switches, then its camera rows. The pane itself holds the state: the handlers
// pass a PreviewCommand to Run, and the rules read StateOf for the same command, so nothing about
// the switches is stored here.
void RegisterPreviewCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using B = ButtonPicture;
    using P = PreviewCommand;
    using enum CommandId;
    CGLView& pane = targets.preview;
    // The three helpers below each turn a command into a function for a row. They copy the command
    // and ask the pane only when called, so each Refresh sees the pane's present state.
    const auto run = [&pane](P command) { return [&pane, command] { pane.Run(command); }; };
    const auto enabled = [&pane](P command) {
        return [&pane, command] { return pane.StateOf(command).enabled; };
    };
    const auto ticked = [&pane](P command) {
        return [&pane, command] { return pane.StateOf(command).checked; };
    };
    // Flipping has no lasting state to show, so the row gives no tick rule and Add leaves its
    // action uncheckable.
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
    // Lathe and Prism are not in an exclusive group; their ticks follow the pane alone. A click on
    // the ticked Lathe makes Qt untick the action at first, and the next Refresh sets the tick
    // again if the pane still reports it.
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
    // The camera rows have to be added before a menu asks for their actions, because
    // CommandRegistry::Action asserts that a row exists.
    RegisterPreviewViews(registry, pane, targets.editor);
}
