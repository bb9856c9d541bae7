/*
 * Keeps two deques whose fronts meet at the state shown: a checkpoint pushes onto the undo side,
 * and a step moves one front across without copying its bytes.
 */
#include "core/doc/UndoBuffer.h"

#include <cassert>
#include <utility>

CUndoBuffer::CUndoBuffer(int levels) : m_levels(levels) {
    assert(levels > 0 && "the undo buffer needs at least one level");
}

void CUndoBuffer::SetLevels(int levels) {
    assert(levels > 0 && "the undo buffer needs at least one level");
    m_levels = levels;
    Trim();
}

void CUndoBuffer::Trim() {
    // The shown state takes a place beside the levels: cut to 2 levels, 3 undo and 2 redo states
    // become 1 and 2.
    const std::size_t bound = static_cast<std::size_t>(m_levels) + 1;
    while (m_undo.size() > 1 && m_undo.size() + m_redo.size() > bound)
        m_undo.pop_back();
    while (!m_redo.empty() && m_undo.size() + m_redo.size() > bound)
        m_redo.pop_back();
}

void CUndoBuffer::ClearHistory() {
    m_undo.clear();
    m_redo.clear();
}

void CUndoBuffer::PushUndo(Snapshot snapshot) {
    if (m_undo.size() > static_cast<std::size_t>(m_levels))
        m_undo.pop_back();
    m_undo.push_front(std::move(snapshot));
}

void CUndoBuffer::PushCheckpoint(Snapshot snapshot) {
    PushUndo(std::move(snapshot));
    m_redo.clear();
}

const CUndoBuffer::Snapshot* CUndoBuffer::StepBack() {
    if (!CanUndo())
        return nullptr;
    // The front is the state being left; the one behind it becomes the state shown.
    m_redo.push_front(std::move(m_undo.front()));
    m_undo.pop_front();
    return &m_undo.front();
}

const CUndoBuffer::Snapshot* CUndoBuffer::StepForward() {
    if (!CanRedo())
        return nullptr;
    Snapshot snapshot = std::move(m_redo.front());
    m_redo.pop_front();
    PushUndo(std::move(snapshot));
    // Points into the deque, so it must be read before the history changes again.
    return &m_undo.front();
}
