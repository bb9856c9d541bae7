#include "core/doc/DocumentObservers.h"

#include <algorithm>
#include <cassert>

void DocumentObservers::Add(DocumentObserver& observer) {
    assert(std::find(m_observers.begin(), m_observers.end(), &observer) == m_observers.end() &&
           "an observer added twice would be told of every change twice; add it once");
    m_observers.push_back(&observer);
}

void DocumentObservers::Remove(DocumentObserver& observer) {
    const auto found = std::find(m_observers.begin(), m_observers.end(), &observer);
    assert(found != m_observers.end() && "removing an observer that was never added");
    if (found == m_observers.end())
        return;
    if (m_telling > 0)
        *found = nullptr;
    else
        m_observers.erase(found);
}

// A change that an observer makes while it is told waits until every observer has heard of
// the one before: all of them hear the changes in the order they were made.
void DocumentObservers::Tell() {
    if (m_telling)
        return;
    // The list may grow and lose members while it is walked; the places emptied go once the
    // walk is over, also when an observer throws.
    struct Walk {
        DocumentObservers& list;
        explicit Walk(DocumentObservers& walked) : list(walked) { list.m_telling = true; }
        ~Walk() {
            list.m_telling = false;
            std::erase(list.m_observers, nullptr);
        }
    } walk(*this);
    while (m_pending.parts != 0) {
        DocumentChange change = m_pending;
        change.revision = m_revision;
        m_pending = {};
        const std::size_t told = m_observers.size();
        for (std::size_t i = 0; i < told; ++i)
            if (DocumentObserver* observer = m_observers[i])
                observer->OnDocumentChanged(change);
    }
}

void DocumentObservers::TellDragged() {
    const std::size_t told = m_observers.size();
    for (std::size_t i = 0; i < told; ++i)
        if (DocumentObserver* observer = m_observers[i])
            observer->OnCurveDragged();
}
