// The undo and redo history: whole-document snapshots in the file format, the state now shown
// first. The document writes the snapshots and reads them back; the history only keeps them.
// It holds at most levels + 1 snapshots, the undo and the redo side together.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

class CUndoBuffer {
public:
    using Snapshot = std::vector<unsigned char>;

    explicit CUndoBuffer(int levels);
    CUndoBuffer(const CUndoBuffer&) = delete;
    CUndoBuffer& operator=(const CUndoBuffer&) = delete;

    bool CanUndo() const { return m_undo.size() > 1; }
    bool CanRedo() const { return !m_redo.empty(); }

    std::size_t UndoDepth() const { return m_undo.size(); }
    std::size_t RedoDepth() const { return m_redo.size(); }

    int Levels() const { return m_levels; }
    // Bounds the next checkpoints; fewer levels drop the oldest undo states first, then the
    // redo states furthest from the one shown.
    void SetLevels(int levels);

protected:
    ~CUndoBuffer() = default;

    // A checkpoint: the snapshot becomes the state shown and the redo history is dropped.
    void PushCheckpoint(Snapshot snapshot);
    // The state to restore for an undo or a redo, now the state shown; null when there is none.
    const Snapshot* StepBack();
    const Snapshot* StepForward();
    // Forgets every state: the next checkpoint is the first of a new history.
    void ClearHistory();

private:
    void PushUndo(Snapshot snapshot);
    void Trim();

    std::deque<Snapshot> m_undo; // front: the state now shown
    std::deque<Snapshot> m_redo; // front: the most recently undone state
    int m_levels;
};
