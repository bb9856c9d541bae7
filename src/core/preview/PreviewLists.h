// Building the preview solids' display lists from the document's curve and settings. The
// list handles live in the document (latheList, prismList, prismCapList); 0 means none has
// been allocated yet.
#pragma once

#include <cstddef>
#include <limits>

class CVorlanEditorDoc;
class GlSink;

// The most bytes of working storage one build may take. Without a limit only the heap
// bounds it; tests lower it to reach the memory failure path.
struct PreviewMemoryLimit {
    std::size_t bytes = std::numeric_limits<std::size_t>::max();
};

// The lathe: the curve turned about x = 0. Returns whether the list was built.
bool BuildLatheList(CVorlanEditorDoc& doc, GlSink& sink, PreviewMemoryLimit limit = {});
// The prism of a closed curve and its cap. Returns whether the lists were built.
bool BuildPrismLists(CVorlanEditorDoc& doc, GlSink& sink, PreviewMemoryLimit limit = {});
// Rebuilds what the curve allows and returns whether back faces may be culled.
bool RebuildPreviewLists(CVorlanEditorDoc& doc, GlSink& sink, PreviewMemoryLimit limit = {});
