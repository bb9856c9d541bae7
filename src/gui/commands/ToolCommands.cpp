// The Tools menu and the editor's switches: the six mouse tools, the mirrors, closing the
// curve, redrawing and the grid.
#include "core/doc/VorlanEditorDoc.h"
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/editor/VorlanEditorView.h"

namespace {

// The editor's current tool, as its `ToolMode` numbers them.
enum class EditorTool { Add = 1, Translate, Insert, Select, Rotate, Scale };

} // namespace

// Adds the tool rows, the mirrors, Open/Close, the redraw and the grid. The editor keeps the
// current tool as a plain number, so small helpers translate between that number and EditorTool
// for the handlers and the ticks.
void RegisterToolCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using B = ButtonPicture;
    using K = QKeySequence;
    using enum CommandId;
    CVorlanEditorView& editor = targets.editor;
    CVorlanEditorDoc& doc = targets.document;
    // Turning, scaling and mirroring need more than one selected point: a group of 1 gives false,
    // a group of 2 gives true. The count is read at each call.
    const CommandRule grouped = [&editor] { return editor.GroupCount() > 1; };
    // Makes the handler that switches to one tool. The cast passes the enum's value on, so Insert
    // sends 3 and Scale sends 6; the order of the names in EditorTool must therefore match the
    // editor's numbering.
    const auto choose = [&editor](EditorTool tool) {
        return [&editor, tool] { editor.SetToolMode(static_cast<int>(tool)); };
    };
    // Makes the tick rule by the reverse comparison. With ToolMode() at 3, Insert's rule is true
    // and the other five are false, so at most one tool is ticked.
    const auto current = [&editor](EditorTool tool) {
        return [&editor, tool] { return editor.ToolMode() == static_cast<int>(tool); };
    };
    using T = EditorTool;
    // The rows stand in another order than the enum's numbers: Insert, with value 3, comes before
    // Translate, with value 2. That is harmless because each row names its tool instead of relying
    // on its place.
    registry.Add({ToolAdd,
                  "Add\tD",
                  {K("D")},
                  "Switch to creation mode\nCreate",
                  B::Add,
                  choose(T::Add),
                  Later(),
                  current(T::Add)});
    registry.Add({ToolInsert,
                  "Insert\tI",
                  {K("I")},
                  "Switch to insertion mode\nInsert",
                  B::Insert,
                  choose(T::Insert),
                  Later(),
                  current(T::Insert)});
    registry.Add({ToolSelect,
                  "Select\tC",
                  {K("C")},
                  "Switch to select mode\nSelect",
                  B::Select,
                  choose(T::Select),
                  Later(),
                  current(T::Select)});
    registry.Add({ToolTranslate,
                  "Translate\tT",
                  {K("T")},
                  "Switch to translate mode\nTranslate",
                  B::Translate,
                  choose(T::Translate),
                  Later(),
                  current(T::Translate)});
    // Rotate and Scale hand the group rule to Later, while the four tools above call it without
    // one.
    registry.Add({ToolRotate,
                  "Rotate\tR",
                  {K("R")},
                  "Rotate selected points.\nRotate",
                  B::Rotate,
                  choose(T::Rotate),
                  Later(grouped),
                  current(T::Rotate)});
    registry.Add({ToolScale,
                  "Scale\tS",
                  {K("S")},
                  "Scale selected points.\nScale",
                  B::Scale,
                  choose(T::Scale),
                  Later(grouped),
                  current(T::Scale)});
    // The six rows must exist by now, since MakeExclusive asserts a row for each id. The group
    // also keeps the ticked tool from being unticked by a click on it.
    registry.MakeExclusive({ToolAdd, ToolInsert, ToolSelect, ToolTranslate, ToolRotate, ToolScale});
    // Both mirror rows have an empty handler, and Run asserts a handler as soon as a rule allows
    // the command. A rule that can become true therefore needs a handler in the same row.
    registry.Add({XMirror,
                  "X Mirror\tX",
                  {K("X")},
                  "Mirror the selected points left to right\nX Mirror",
                  B::XMirror,
                  {},
                  Later(grouped)});
    registry.Add({YMirror,
                  "Y Mirror\tY",
                  {K("Y")},
                  "Mirror the selected points top to bottom\nY Mirror",
                  B::YMirror,
                  {},
                  Later(grouped)});
    // The rule counts the document's nodes, not the selected ones: 2 nodes leave the command
    // disabled, 3 enable it.
    registry.Add({OpenClose,
                  "Open/Close Spline",
                  {},
                  "Open or close the spline\nOpen/Close",
                  B::OpenClose,
                  [&doc] { doc.ToggleOpenClose(); },
                  [&doc] { return doc.NodeCount() > 2; }});
    registry.Add(
        {ForceRedraw, "Force Re&draw", {}, "Redraw the editor\nForce Redraw", {}, [&editor] {
             editor.Redraw();
         }});
    // The tick is read from the editor at each Refresh, so it is also right when the grid was
    // switched by something other than this command.
    registry.Add({ToggleGrid,
                  "Toggle Grid",
                  {},
                  "Turn the Grid and the Snap on and off\nToggle Grid",
                  B::Grid,
                  [&editor] { editor.ToggleGrid(); },
                  {},
                  [&editor] { return editor.GridOn(); }});
}
