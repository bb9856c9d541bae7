// Rebuilding both solids after a document change, and the back-face culling rule that goes
// with them.
#include "core/preview/PreviewLists.h"

#include "core/doc/VorlanEditorDoc.h"

bool RebuildPreviewLists(CVorlanEditorDoc& doc, GlSink& sink, PreviewMemoryLimit limit) {
    bool culling = false;
    if (doc.IsClosed()) {
        culling = true;
        BuildPrismLists(doc, sink, limit);
    }
    if (doc.NodeCount() > 3 || doc.IsClosed()) {
        BuildLatheList(doc, sink, limit);
        // An open profile whose drawn ends both touch the axis makes a closed surface too.
        if (doc.First()->next->x == 0 && doc.Last()->previous->x == 0)
            culling = true;
    }
    return culling;
}
