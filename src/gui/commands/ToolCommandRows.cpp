// The Tools menu and the editor's switches: the six mouse tools, the mirrors, closing the
// curve, redrawing and the grid. When each is enabled and ticked is the core's rule.
#include "core/doc/VorlanEditorDoc.h"
#include "core/tools/ToolCommands.h"
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/editor/VorlanEditorView.h"

namespace {

// Links the core's rule to the live editor and document. It holds just two references, so a copy
// is cheap and sees the same objects.
struct ToolRules {
    CVorlanEditorView& editor;
    CVorlanEditorDoc& doc;

    // Collects the present tool, the size of the selected group and the number of nodes anew for
    // each question. Nothing is cached, so a rule cannot lag behind the editor or the document.
    ToolCommandState StateOf(ToolCommand command) const {
        return ToolCommandRule(command, editor.CurrentTool(), editor.GroupCount(), doc.NodeCount());
    }
    // `*this` copies the struct into the lambda. The `rules` object in RegisterToolCommands is
    // gone when that function returns, while the registry keeps the lambda; capturing `this` would
    // leave it with a dangling pointer.
    CommandRule Enabled(ToolCommand command) const {
        return [*this, command] { return StateOf(command).enabled; };
    }
    // The core's `ticked` is optional. A command without a tick state counts as not ticked here,
    // because a CommandRule must answer yes or no.
    CommandRule Ticked(ToolCommand command) const {
        return [*this, command] { return StateOf(command).ticked.value_or(false); };
    }
};

} // namespace

// Adds the tool rows from a table, then the mirrors, Open/Close, the redraw and the grid. Tools,
// mirrors and grid act on the editor; Open/Close changes the document directly.
void RegisterToolCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using B = ButtonPicture;
    using K = QKeySequence;
    using enum CommandId;
    CVorlanEditorView& editor = targets.editor;
    CVorlanEditorDoc& doc = targets.document;
    const ToolRules rules{editor, doc};
    // One line of the table. `tool` is what the editor is switched to and `rule` is what the core
    // is asked about; they are different enums, so both must name the same tool.
    struct ToolRow {
        CommandId id;
        const char* text;
        const char* key;
        const char* prompt;
        ButtonPicture picture;
        Tool tool;
        ToolCommand rule;
    };
    // The array lives only during this function, but the registry may keep the text pointers,
    // since they point to string literals, which last for the whole program.
    const ToolRow tools[] = {
        {ToolAdd, "Add\tD", "D", "Switch to creation mode\nCreate", B::Add, Tool::Add,
         ToolCommand::Add},
        {ToolInsert, "Insert\tI", "I", "Switch to insertion mode\nInsert", B::Insert, Tool::Insert,
         ToolCommand::Insert},
        {ToolSelect, "Select\tC", "C", "Switch to select mode\nSelect", B::Select, Tool::Select,
         ToolCommand::Select},
        {ToolTranslate, "Translate\tT", "T", "Switch to translate mode\nTranslate", B::Translate,
         Tool::Translate, ToolCommand::Translate},
        {ToolRotate, "Rotate\tR", "R", "Rotate selected points.\nRotate", B::Rotate, Tool::Rotate,
         ToolCommand::Rotate},
        {ToolScale, "Scale\tS", "S", "Scale selected points.\nScale", B::Scale, Tool::Scale,
         ToolCommand::Scale},
    };
    // The handler copies `row.tool` instead of holding `row`, which refers into the local array
    // and would be invalid by the time the command runs.
    for (const ToolRow& row : tools)
        registry.Add({row.id,
                      row.text,
                      {K(row.key)},
                      row.prompt,
                      row.picture,
                      [&editor, tool = row.tool] { editor.SetTool(tool); },
                      rules.Enabled(row.rule),
                      rules.Ticked(row.rule)});
    // This has to follow the loop: MakeExclusive looks up each action, and the lookup asserts that
    // its row was added. In the group, a click on the ticked tool does not untick it.
    registry.MakeExclusive({ToolAdd, ToolInsert, ToolSelect, ToolTranslate, ToolRotate, ToolScale});
    registry.Add({XMirror,
                  "X Mirror\tX",
                  {K("X")},
                  "Mirror the selected points left to right\nX Mirror",
                  B::XMirror,
                  [&editor] { editor.XMirror(); },
                  rules.Enabled(ToolCommand::XMirror)});
    registry.Add({YMirror,
                  "Y Mirror\tY",
                  {K("Y")},
                  "Mirror the selected points top to bottom\nY Mirror",
                  B::YMirror,
                  [&editor] { editor.YMirror(); },
                  rules.Enabled(ToolCommand::YMirror)});
    registry.Add({OpenClose,
                  "Open/Close Spline",
                  {},
                  "Open or close the spline\nOpen/Close",
                  B::OpenClose,
                  [&doc] { doc.ToggleOpenClose(); },
                  rules.Enabled(ToolCommand::OpenClose)});
    registry.Add(
        {ForceRedraw, "Force Re&draw", {}, "Redraw the editor\nForce Redraw", {}, [&editor] {
             editor.Redraw();
         }});
    // Passing a tick rule is what makes Add create a checkable action. The empty rule before it
    // keeps the grid switch enabled at all times.
    registry.Add({ToggleGrid,
                  "Toggle Grid",
                  {},
                  "Turn the Grid and the Snap on and off\nToggle Grid",
                  B::Grid,
                  [&editor] { editor.ToggleGrid(); },
                  {},
                  [&editor] { return editor.GridOn(); }});
}
