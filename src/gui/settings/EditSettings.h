// The settings sheet as the Settings command and the POV-Ray export run it: the owners'
// values copied in, the sheet run, and on OK every value given back and both views updated.
#pragma once

class CGLView;
class Prompt;
class CSettingSheet;
class CVorlanEditorDoc;
class CVorlanEditorView;
class QWidget;

// The sheet's result, QDialog::Accepted or QDialog::Rejected.
int EditSettings(CSettingSheet& sheet, CVorlanEditorDoc& doc, CVorlanEditorView& editor,
                 CGLView& preview);

// The Settings command: the sheet open on its "Editor" page.
void RunSettingsSheet(QWidget* parent, CVorlanEditorDoc& doc, CVorlanEditorView& editor,
                      CGLView& preview, Prompt& prompt);
