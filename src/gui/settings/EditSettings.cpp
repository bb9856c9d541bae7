/*
 * Passes the settings through the sheet as a copy and gives nothing back unless the sheet is
 * accepted; the views then take their values before the document commits.
 */
#include "gui/settings/EditSettings.h"

#include "core/doc/VorlanEditorDoc.h"
#include "gui/editor/VorlanEditorView.h"
#include "gui/preview/GLView.h"
#include "gui/settings/SettingSheet.h"

int EditSettings(CSettingSheet& sheet, CVorlanEditorDoc& doc, CVorlanEditorView& editor,
                 CGLView& preview) {
    sheet.setWindowTitle("Settings...");
    sheet.values = CopyIn(doc, editor.Settings(), preview.Settings(), preview.SmoothShading() != 0);
    const int result = sheet.exec();
    if (result != QDialog::Accepted)
        return result;
    // Copies of the views' present settings, so that a field CopyBack leaves alone keeps its
    // value.
    EditorSettings editorSettings = editor.Settings();
    PreviewSettings previewSettings = preview.Settings();
    const CopyBackResult back =
        CopyBack(sheet.values, doc, editorSettings, previewSettings, preview.SmoothShading() != 0);
    editor.SetSettings(editorSettings);
    preview.SetSettings(previewSettings);
    // Smooth shading comes back as a request to flip, not as a value, which is why CopyBack is
    // told the present state.
    if (back.toggleSmoothShading)
        preview.ToggleSmoothShading();
    preview.ApplyColours();
    // The preview decides its culling anew when the document tells it, so the page's choice
    // lasts until now.
    doc.CommitSettings();
    return result;
}

void RunSettingsSheet(QWidget* parent, CVorlanEditorDoc& doc, CVorlanEditorView& editor,
                      CGLView& preview, Prompt& prompt) {
    CSettingSheet sheet(prompt, parent);
    EditSettings(sheet, doc, editor, preview);
}
