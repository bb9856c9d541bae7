// What a view, a panel or a service implements to hear of the document's changes: it is told
// once after each change, with what the change touched.
#pragma once

#include "core/doc/DocumentChange.h"

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnDocumentChanged(const DocumentChange& change) = 0;
    // A drag moved the curve it will leave at its release, or ended (see
    // CVorlanEditorDoc::DraggedCurveValue); the document itself has not changed.
    virtual void OnCurveDragged() {}
};
