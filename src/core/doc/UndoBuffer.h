// Undo and redo over whole-document snapshots in the file format. The derived document
// supplies how it writes and reads itself and how it empties its curve.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

class CArchive;

class CUndoBuffer {
public:
    using Snapshot = std::vector<unsigned char>;

    CUndoBuffer(int levels, std::size_t growth);
    virtual ~CUndoBuffer() = default;
    CUndoBuffer(const CUndoBuffer&) = delete;
    CUndoBuffer& operator=(const CUndoBuffer&) = delete;

    void TakeCheckpoint();
    // Each returns whether a snapshot was restored; both ask the views to update either way.
    bool Undo();
    bool Redo();

    bool CanUndo() const { return m_undo.size() > 1; }
    bool CanRedo() const { return !m_redo.empty(); }

    std::size_t UndoDepth() const { return m_undo.size(); }
    std::size_t RedoDepth() const { return m_redo.size(); }

protected:
    virtual void Serialize(CArchive& archive) = 0;
    virtual void DeleteContents() = 0;
    // The bytes a snapshot of the current state will take, so it is allocated once.
    virtual std::size_t SnapshotSizeHint() const { return 0; }
    virtual void OnUndoRedo() {}
    virtual void BeforeRestore() {}

    void RestoreSnapshot(const Snapshot& snapshot);

private:
    void PushUndo(Snapshot snapshot);

    std::deque<Snapshot> m_undo; // front: the state now shown
    std::deque<Snapshot> m_redo; // front: the most recently undone state
    int m_levels;
    std::size_t m_growth;
};
