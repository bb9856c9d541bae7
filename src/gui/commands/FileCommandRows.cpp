// The File menu: the document commands, the exports and Exit.
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/export/ExportCommands.h"
#include "gui/export/MeshExportCommands.h"
#include "gui/import/ImportCommands.h"
#include "gui/preview/GLView.h"
#include "gui/render/RenderWindow.h"

#include <QMainWindow>

namespace {

// One render window per main window, made at the first render.
void ShowRender(QMainWindow& frame, CVorlanEditorDoc& doc, CGLView& preview, Prompt& prompt) {
    // The search covers the frame's children, so a window made by an earlier call is found again
    // only if its constructor passes the frame on as its parent. As a child it is also deleted
    // together with the frame.
    auto* window = frame.findChild<RenderWindow*>();
    if (window == nullptr)
        window = new RenderWindow(doc, preview, prompt, &frame);
    // A window that is already open may lie behind others, where show() changes nothing; raise()
    // brings it to the front. Render() comes last and runs on each call, so a second F9 renders
    // again in the same window.
    window->show();
    window->raise();
    window->Render();
}

} // namespace

// Adds the File rows. Their handlers come from three places: the callbacks in `targets.file`, free
// functions for import, export and rendering, and the window's mesh commands.
void RegisterFileCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using B = ButtonPicture;
    using K = QKeySequence;
    using enum CommandId;
    const FileHandlers& file = targets.file;
    // The row keeps its own copy of the callback. It has no rule and is always enabled, so the
    // callback must be set: Run asserts a handler for an enabled command. The same holds for Open,
    // Save and Save As.
    registry.Add({FileNew,
                  "&New\tCtrl+N",
                  {K("Ctrl+N")},
                  "Create a new document\nNew",
                  B::New,
                  file.newDocument});
    registry.Add({FileOpen,
                  "&Open...\tCtrl+O",
                  {K("Ctrl+O")},
                  "Open an existing document\nOpen",
                  B::Open,
                  file.open});
    registry.Add({FileSave,
                  "&Save\tCtrl+S",
                  {K("Ctrl+S")},
                  "Save the active document\nSave",
                  {},
                  file.save});
    registry.Add({FileSaveAs,
                  "Save &As...",
                  {},
                  "Save the active document with a new name\nSave As",
                  {},
                  file.saveAs});
    QMainWindow& frame = targets.window.window;
    registry.Add({FileImport,
                  "&Import...",
                  {},
                  "Replace the curve with one from a POV-Ray text or a list of points\nImport",
                  {},
                  [&frame, &doc = targets.document, &prompt = targets.prompt] {
                      ImportCommands::Of(frame, doc, prompt).ImportFile();
                  }});
    // `using enum` brings the enumerator ExportPov into this function, where it hides the free
    // function of the same name. The leading `::` reaches the function; without it the call would
    // name the enumerator and not compile. ExportVrml below needs it for the same reason.
    registry.Add(
        {ExportPov,
         "&POV ...",
         {},
         "Export in POV-Ray format.",
         {},
         [&frame, &doc = targets.document, &editor = targets.editor, &preview = targets.preview,
          &prompt = targets.prompt] { ::ExportPov(&frame, doc, editor, preview, prompt); }});
    registry.Add({ExportVrml,
                  "&VRML ...",
                  {},
                  "Export in VRML 2.0 format.",
                  {},
                  [&frame, &doc = targets.document, &prompt = targets.prompt] {
                      ::ExportVrml(&frame, doc, prompt);
                  }});
    // This prompt has no "\n", so Add uses all of it as the status text and makes the tool tip
    // from the menu text without its "&": "Mesh ...".
    registry.Add({ExportMesh,
                  "&Mesh ...",
                  {},
                  "Export a closed triangle mesh: STL, OBJ or glTF.",
                  {},
                  [&mesh = targets.window.mesh] { mesh.ExportMesh(); }});
    registry.Add({ExportDrawing,
                  "Profile &Drawing ...",
                  {},
                  "Print the profile at full size: PDF pages or an SVG sheet.",
                  {},
                  [&mesh = targets.window.mesh] { mesh.ExportDrawing(); }});
    // The picture is taken from the 3D pane, so the command is offered only while the pane has
    // OpenGL.
    registry.Add(
        {ExportPicture,
         "P&review Picture ...",
         {},
         "Save the 3D pane's picture as a PNG file.",
         {},
         [&frame, &doc = targets.document, &preview = targets.preview, &prompt = targets.prompt] {
             ExportPreviewPicture(&frame, doc, preview, prompt);
         },
         [&preview = targets.preview] { return preview.HasOpenGl(); }});
    registry.Add({FileRender,
                  "&Render...\tF9",
                  {K("F9")},
                  "Render the 3D pane's solid with POV-Ray, as the pane shows it\nRender",
                  {},
                  [&frame, &doc = targets.document, &preview = targets.preview,
                   &prompt = targets.prompt] { ShowRender(frame, doc, preview, prompt); }});
    // Closing the frame, rather than quitting the application directly, sends it a close event,
    // which the window can still refuse.
    registry.Add({AppExit,
                  "E&xit",
                  {},
                  "Quit the application; prompts to save documents\nExit",
                  {},
                  [&frame] { frame.close(); }});
}
