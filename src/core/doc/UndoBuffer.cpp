#include "core/doc/UndoBuffer.h"

#include "core/doc/Archive.h"

#include <cassert>

CUndoBuffer::CUndoBuffer(int levels, std::size_t growth) : m_levels(levels), m_growth(growth) {
    assert(levels > 0 && growth > 0 && "the undo buffer needs at least one level");
}

void CUndoBuffer::PushUndo(Snapshot snapshot) {
    if (m_undo.size() > static_cast<std::size_t>(m_levels))
        m_undo.pop_back();
    m_undo.push_front(std::move(snapshot));
}

void CUndoBuffer::TakeCheckpoint() {
    Snapshot snapshot;
    const std::size_t hint = SnapshotSizeHint();
    snapshot.reserve((hint + m_growth - 1) / m_growth * m_growth);
    CArchive archive(snapshot, m_growth);
    Serialize(archive);
    archive.Close();
    PushUndo(std::move(snapshot));
    m_redo.clear();
}

bool CUndoBuffer::Undo() {
    const bool restored = CanUndo();
    if (restored) {
        m_redo.push_front(std::move(m_undo.front()));
        m_undo.pop_front();
        RestoreSnapshot(m_undo.front());
    }
    OnUndoRedo();
    return restored;
}

bool CUndoBuffer::Redo() {
    const bool restored = CanRedo();
    if (restored) {
        Snapshot snapshot = std::move(m_redo.front());
        m_redo.pop_front();
        PushUndo(std::move(snapshot));
        RestoreSnapshot(m_undo.front());
    }
    OnUndoRedo();
    return restored;
}

void CUndoBuffer::RestoreSnapshot(const Snapshot& snapshot) {
    BeforeRestore();
    DeleteContents();
    CArchive archive{std::span<const unsigned char>(snapshot)};
    Serialize(archive);
}
