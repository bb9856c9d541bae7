// Building the preview solids' display lists from the document's curve and settings. The
// list handles live in the document (latheList, prismList, prismCapList); 0 means none has
// been allocated yet.
#pragma once

class CVorlanEditorDoc;
class GlSink;

// The lathe: the curve turned about x = 0. Returns whether the list was built.
bool BuildLatheList(CVorlanEditorDoc& doc, GlSink& sink);
// The prism of a closed curve and its cap. Returns whether the lists were built.
bool BuildPrismLists(CVorlanEditorDoc& doc, GlSink& sink);
// Rebuilds what the curve allows and returns whether back faces may be culled.
bool RebuildPreviewLists(CVorlanEditorDoc& doc, GlSink& sink);
