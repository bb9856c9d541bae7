// The Edit menu: undo and redo, the clipboard, the selection.
#include "core/doc/VorlanEditorDoc.h"
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/export/ExportCommands.h"
#include "gui/import/ImportCommands.h"
#include "gui/preview/GLView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>

namespace {

// Cut is in the menu but has nothing to act on: a curve has no part to cut out.
bool Never() {
    // The false answer greys out Cut at each Refresh and makes CommandRegistry::Run stop before
    // its assert for a handler, which Cut's row leaves empty.
    return false;
}

} // namespace

// Adds the Edit rows. Their handlers hold references to the document, the preview, the prompt and
// the frame, so these objects must live as long as the actions can be triggered.
void RegisterEditCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using B = ButtonPicture;
    using K = QKeySequence;
    using enum CommandId;
    CVorlanEditorDoc& doc = targets.document;
    // The part of the text after the tab is only a label; the keys that work are those in the
    // list, here two for one action. A new key has to be entered in both places.
    registry.Add({EditUndo,
                  "&Undo\tCtrl+Z",
                  {K("Ctrl+Z"), K("Alt+Backspace")},
                  "Undo the last action\nUndo",
                  B::Undo,
                  [&doc] { doc.Undo(); },
                  [&doc] { return doc.CanUndo(); }});
    registry.Add({EditRedo,
                  "&Redo\tCtrl+Y",
                  {K("Ctrl+Y")},
                  "Redo the previously undone action\nRedo",
                  B::Redo,
                  [&doc] { doc.Redo(); },
                  [&doc] { return doc.CanRedo(); }});
    registry.Add({EditCut,
                  "Cu&t\tCtrl+X",
                  {K("Ctrl+X"), K("Shift+Delete")},
                  "Cut the selection and put it on the Clipboard\nCut",
                  {},
                  {},
                  Never});
    registry.Add({EditCopy,
                  "&Copy\tCtrl+C",
                  {K("Ctrl+C"), K("Ctrl+Insert")},
                  "Copy the selection and put it on the Clipboard\nCopy",
                  B::Copy,
                  [&doc, &preview = targets.preview, &prompt = targets.prompt] {
                      // The solid's choice is read when the command runs, so the copy follows what
                      // is chosen then, not what was chosen at registration.
                      CopyToClipboard(doc, preview.SolidChoice(), prompt);
                  }});
    // Paste puts the curve of a POV-Ray text on the clipboard in place of the document's.
    QMainWindow& frame = targets.window.window;
    // Run asks the clipboard rule once more before it pastes, so an enabled state left over from
    // an earlier clipboard does not start a paste.
    registry.Add({EditPaste,
                  "&Paste\tCtrl+V",
                  {K("Ctrl+V"), K("Shift+Insert")},
                  "Insert Clipboard contents\nPaste",
                  {},
                  [&frame, &doc, &prompt = targets.prompt] {
                      ImportCommands::Of(frame, doc, prompt).Paste();
                  },
                  ImportCommands::ClipboardHoldsCurve});
    // The clipboard changes outside the program too.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &frame,
                     [&registry] { registry.Refresh(); });
    // The row has no rule, so the command stays enabled for an empty document too.
    registry.Add({SelectAll,
                  "Select All\tA",
                  {K("A")},
                  "Select the entire document\nSelect All",
                  {},
                  [&doc] { doc.SelectAll(); }});
    registry.Add(
        {SelectNone, "Select None\tN", {K("N")}, "Clear the selection\nSelect None", {}, [&doc] {
             doc.DeselectAll();
         }});
}
