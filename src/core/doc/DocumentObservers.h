// The document's record of its changes: the revision, the parts changed since its observers
// were last told, and the observers. The document marks what each operation changes and tells
// once the operation is done, so an observer hears of every change once and sees it whole.
#pragma once

#include "core/doc/DocumentChange.h"
#include "core/doc/DocumentObserver.h"

#include <cstdint>
#include <vector>

class DocumentObservers {
public:
    DocumentObservers() = default;
    DocumentObservers(const DocumentObservers&) = delete;
    DocumentObservers& operator=(const DocumentObservers&) = delete;

    // Observers are told in the order they were added. One added while the others are being
    // told hears from the next change on.
    void Add(DocumentObserver& observer);
    // Also from inside a notification, by any observer about any observer: one removed is not
    // told again, not even of the change being told.
    void Remove(DocumentObserver& observer);

    std::uint64_t Revision() const { return m_revision; }
    void RaiseRevision() { ++m_revision; }

    void Mark(DocumentPart part) { m_pending.Add(part); }
    // Tells every observer of the parts marked since the last time; nothing when none are.
    // Observers may change the document while they are told: that change is told next.
    void Tell();
    // Tells every observer OnCurveDragged.
    void TellDragged();

private:
    std::vector<DocumentObserver*> m_observers;
    DocumentChange m_pending;
    std::uint64_t m_revision = 0;
    // While observers are being told, removals only empty their place.
    bool m_telling = false;
};
