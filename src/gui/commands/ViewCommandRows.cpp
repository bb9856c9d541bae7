// The View menu: the bars, the measurements panel, the splitter, the settings, and the keys that
// move between panes.
#include "gui/commands/CommandAreas.h"
#include "gui/commands/CommandRegistry.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/export/MeasurementsPanel.h"
#include "gui/export/MeshExportCommands.h"
#include "gui/preview/GLView.h"
#include "gui/settings/EditSettings.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Shared by the rows for the bars and the measurements. It changes only the widget; the tick
// follows when the registry's refresh reads the widget's state after the command.
void ToggleVisible(QWidget& widget) {
    widget.setVisible(!widget.isVisible());
}

// The two panes take turns; `step` is 1 for the next one, -1 for the previous one.
void ActivatePane(const CommandTargets& targets, int step) {
    // The place in this array is the pane's number: 0 for the editor, 1 for the preview.
    QWidget* panes[] = {&targets.editor, &targets.preview};
    // Whatever else has the focus, such as a side panel, counts as the editor, so F6 from there
    // goes to the preview.
    const int current = targets.preview.hasFocus() ? 1 : 0;
    // Adding 2 keeps the index from going negative: from the editor with step -1 it is (0 - 1 + 2)
    // % 2 = 1, where -1 % 2 would give -1. From the preview with step 1 it is 4 % 2 = 0.
    panes[(current + step + 2) % 2]->setFocus(Qt::OtherFocusReason);
}

// The keys the desktop gives a standard command.
std::vector<QKeySequence> DesktopKeys(QKeySequence::StandardKey key) {
    // The list is kept in a variable so that begin() and end() belong to the same one. It can be
    // empty where the platform has no key for the command; the action then has no shortcut.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return {keys.begin(), keys.end()};
}

} // namespace

// Adds the View rows. Most handlers hold references to the widgets they act on, which therefore
// have to exist before this call and live as long as the actions.
void RegisterViewCommands(CommandRegistry& registry, const CommandTargets& targets) {
    using K = QKeySequence;
    using enum CommandId;
    QMainWindow& frame = targets.window.window;
    QToolBar& editBar = targets.window.editBar;
    QToolBar& previewBar = targets.window.previewBar;
    // QMainWindow makes a status bar when it has none yet, so the pointer is never null here.
    QStatusBar& statusBar = *frame.statusBar();
    // isHidden() tells whether the bar itself is hidden, not whether its window is on the screen,
    // so the tick does not depend on the window being shown.
    registry.Add({ViewEditToolbar,
                  "Edit &Toolbar",
                  {},
                  "Show or hide the toolbar\nToggle ToolBar",
                  {},
                  [&editBar] { ToggleVisible(editBar); },
                  {},
                  [&editBar] { return !editBar.isHidden(); }});
    registry.Add({ViewPreviewToolbar,
                  "&Preview Toolbar",
                  {},
                  "Show or hide the preview bar\nToggle PreviewBar",
                  {},
                  [&previewBar] { ToggleVisible(previewBar); },
                  {},
                  [&previewBar] { return !previewBar.isHidden(); }});
    registry.Add({ViewStatusBar,
                  "&Status Bar",
                  {},
                  "Show or hide the status bar\nToggle StatusBar",
                  {},
                  [&statusBar] { ToggleVisible(statusBar); },
                  {},
                  [&statusBar] { return !statusBar.isHidden(); }});
    // The pointer is dereferenced at once and the reference kept, so the panel must have been made
    // before the View rows are added.
    MeasurementsPanel& measurements = *targets.window.mesh.Panel();
    registry.Add({ViewMeasurements,
                  "&Measurements",
                  {},
                  "Show or hide the solid's measurements\nMeasurements",
                  {},
                  [&measurements] { ToggleVisible(measurements); },
                  {},
                  [&measurements] { return !measurements.isHidden(); }});
    // The row takes over the window's own function as its handler. Without a rule the command is
    // always enabled, so that function must be set.
    registry.Add({WindowSplit,
                  "S&plit",
                  {},
                  "Split the active window into panes\nSplit",
                  {},
                  targets.window.trackSplitter});
    registry.Add(
        {Settings,
         "Se&ttings...",
         {},
         "Modify the program settings.",
         {},
         [&frame, &doc = targets.document, &editor = targets.editor, &preview = targets.preview,
          &prompt = targets.prompt] { RunSettingsSheet(&frame, doc, editor, preview, prompt); }});
    CVorlanEditorView& editor = targets.editor;
    // The keys come from the desktop and may be several or differ from the "Ctrl++" in the text,
    // which is a fixed label. The same goes for Zoom Out.
    registry.Add({ZoomIn,
                  "Zoom &In\tCtrl++",
                  DesktopKeys(K::ZoomIn),
                  "Magnify the editor's picture\nZoom In",
                  {},
                  [&editor] { editor.ZoomIn(); }});
    registry.Add({ZoomOut,
                  "Zoom &Out\tCtrl+-",
                  DesktopKeys(K::ZoomOut),
                  "Reduce the editor's picture\nZoom Out",
                  {},
                  [&editor] { editor.ZoomOut(); }});
    registry.Add({FitCurve,
                  "&Fit Curve\tCtrl+Shift+F",
                  {K("Ctrl+Shift+F")},
                  "Show the whole curve as large as the editor can\nFit Curve",
                  {},
                  [&editor] { editor.FitCurve(); }});
    registry.Add({ActualSize,
                  "&Actual Size\tCtrl+0",
                  {K("Ctrl+0")},
                  "Show the editor's picture at scale 1\nActual Size",
                  {},
                  [&editor] { editor.ActualSize(); }});
    // `targets` is copied because the parameter may be gone when the key is pressed. The copy
    // still refers to the same panes, as its members for them are references.
    registry.Add({NextPane,
                  "Next Pane",
                  {K("F6")},
                  "Switch to the next window pane\nNext Pane",
                  {},
                  [targets] { ActivatePane(targets, 1); }});
    // With two panes this reaches the same pane as F6; the direction would matter only with a
    // third one.
    registry.Add({PreviousPane,
                  "Previous Pane",
                  {K("Shift+F6")},
                  "Switch back to the previous window pane\nPrevious Pane",
                  {},
                  [targets] { ActivatePane(targets, -1); }});
}
