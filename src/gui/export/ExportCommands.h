// The window's ways out for the curve: File > Export > POV, VRML and Preview Picture, and
// Edit > Copy.
#pragma once

#include "core/model/Solid.h"

class CGLView;
class Prompt;
class CVorlanEditorDoc;
class CVorlanEditorView;
class QWidget;

// Asks for the file, names the object after it, shows the settings sheet on its "POV Export"
// page and writes the file after OK.
void ExportPov(QWidget* parent, CVorlanEditorDoc& doc, CVorlanEditorView& editor, CGLView& preview,
               Prompt& prompt);
// Asks for the file, shows the options dialog and writes the world after Export.
void ExportVrml(QWidget* parent, CVorlanEditorDoc& doc, Prompt& prompt);
// Asks for the file, the document's name suggested, and writes the preview's picture as the
// screen shows it, at the screen's pixel ratio, as PNG.
void ExportPreviewPicture(QWidget* parent, const CVorlanEditorDoc& doc, CGLView& preview,
                          Prompt& prompt);
// The POV-Ray text of the shape the preview shows on the clipboard.
void CopyToClipboard(const CVorlanEditorDoc& doc, Solid shape, Prompt& prompt);
