// What a view, a panel or a service implements to hear of the document's changes: it is told
// once after each change, with what the change touched.
#pragma once

#include "core/doc/DocumentChange.h"

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnDocumentChanged(const DocumentChange& change) = 0;
};
