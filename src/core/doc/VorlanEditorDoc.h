// The program's one document: the curve (a chain of integer nodes, open or closed, with
// selection marks and a current node), the settings that the editor, the preview and the
// exports read, and the undo history. Every change of the curve ends with a commit:
// a checkpoint, the modified flag, a new revision and an update of the views; the document's
// observers are told of every change once it is made.
#pragma once

#include "core/curve/CurveRef.h"
#include "core/curve/CurveSettings.h"
#include "core/doc/DocumentObservers.h"
#include "core/doc/DocumentViews.h"
#include "core/doc/DraggedCurve.h"
#include "core/doc/UndoBuffer.h"
#include "core/export/PovOptions.h"
#include "core/model/Curve.h"
#include "core/model/Point.h"
#include "core/model/Rect.h"
#include "core/preview/SolidSettings.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Archive;
class Profile;
class Prompt;

class CVorlanEditorDoc final : public CUndoBuffer {
public:
    // Reads the document's profile values (the undo depth among them); the destructor writes
    // them back.
    CVorlanEditorDoc(Profile& profile, Prompt& prompt);
    ~CVorlanEditorDoc();

    void SetViews(DocumentViews* views);

    // Whoever follows the document's changes (see DocumentChange for what they are told).
    // The selection marks that SelectInRect, SelectCurrentNode and SelectNextNode set are steps
    // of a mouse gesture or a key: they are told with the RedrawEditor or UpdateAllViews that
    // ends it, or with the next change, whichever comes first.
    void AddObserver(DocumentObserver& observer) { m_observers.Add(observer); }
    void RemoveObserver(DocumentObserver& observer) { m_observers.Remove(observer); }
    // Rises by one with every commit: each change of the curve (node operations, Open/Close,
    // Delete, an Undo or Redo that restored a state, New, Open, a recovery) and each settings
    // change that alters what the editor, the solids or the exports are made from. Selection
    // marks, the path, the modified flag, the undo depth and an Undo or Redo with nothing to
    // restore leave it as it is.
    std::uint64_t Revision() const { return m_observers.Revision(); }

    // The curve.
    const CNode* First() const { return m_first; }
    const CNode* Last() const { return m_last; }
    CNode* First() { return m_first; }
    CNode* Last() { return m_last; }
    CNode* Current() const { return m_current; }
    // The editor's hit tests choose the node that the tools aim at.
    void SetCurrent(CNode* node) { m_current = node; }
    int NodeCount() const { return m_count; }
    bool IsClosed() const { return m_closed != 0; }
    // The live chain, for the tools' drag window.
    CurveRef Chain() const { return {m_first, m_last, m_count, m_closed != 0}; }
    // The chain's points, marks and closed flag as a value, for the builders and the writers.
    Curve CurveValue() const;
    // Puts the value's points in place of the chain as one undo step, as Undo does. The
    // current node becomes null; a closed flag on fewer than three points is dropped, as a
    // file read drops it, since closing needs three.
    void ReplaceCurve(const Curve& curve);

    // A drag that will change the curve at its release shows what it would leave: each call
    // tells the observers OnCurveDragged, and so does the end of the drag. The drag must stay
    // alive until EndDraggedCurve.
    void ShowDraggedCurve(const DraggedCurve& drag);
    void EndDraggedCurve(const DraggedCurve& drag);
    bool ShowsDraggedCurve() const { return m_drag != nullptr; }
    // The curve the drag shown would leave; false when none is shown.
    bool DraggedCurveValue(Curve& curve) const;
    // The node at `index` in chain order, null past either end; the chain is walked.
    CNode* NodeAt(int index) const;
    // The current node's place in the chain; -1 without one.
    int CurrentIndex() const;

    // Node operations.
    void AddNode(Point point);
    void InsertNode(Point point);
    void MoveCurrentNode(Point point);
    // Typed coordinates: the node at `index` becomes current and moves to `point` (clamped as
    // every move is), one undo step.
    void MoveNode(int index, Point point);
    // A selection made in a list of the nodes: exactly those at `rows` (ascending chain
    // positions) are selected and the one at `current` (-1: none) becomes current. Two or more
    // make a group, as the rubber band's do. The views are redrawn.
    void SelectRows(std::span<const int> rows, int current);
    int SelectInRect(Rect rect);
    void SelectCurrentNode(bool keepOthers);
    void DeselectAll();
    void SelectAll();
    void SelectNextNode();
    void DeleteSelectedNodes();
    // Opens a closed curve and closes an open one of three nodes or more.
    void ToggleOpenClose();
    // For edits made directly on the nodes: checkpoint and modified flag.
    void CommitEdit();
    static void ClampPoint(Point& point);

    // The views' hooks. RedrawEditor and UpdateAllViews end a step of the tools: they also
    // tell the observers what the step changed.
    void RedrawEditor();
    void RedrawPreview() { m_views->RedrawPreview(); }
    void UpdateAllViews();

    // The document file.
    void Serialize(Archive& archive);
    void DeleteContents();
    // Serialize into a fresh byte block in the current file version.
    std::vector<unsigned char> SaveToBytes();
    // The same bytes, leaving the document as it is, its modified flag included: for copies
    // that are no save, such as the recovery file.
    std::vector<unsigned char> CurrentBytes() const;
    // Reads a whole file's bytes as Open does, the messages included.
    void LoadFromBytes(std::span<const unsigned char> bytes);

    // Lifecycle, as File New, Open and Save run them; each reports its own failures through
    // the prompt and returns whether it succeeded.
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // A document's bytes kept by an editor that was killed, read as Open reads a file: the
    // document stays modified under `path` (empty: Untitled), so only Save writes it anywhere.
    bool OnRecoverDocument(std::span<const unsigned char> bytes, const std::string& path);

    // The memory an open may count on (MemoryWithinReach unless told); the tests narrow it.
    void SetMemoryReach(std::function<std::uint64_t()> reach) { m_memoryReach = std::move(reach); }

    // The file version of the document last read: "1.2", or "1.0" for an old file.
    std::string_view LoadedVersion() const { return m_loadedVersion; }

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    const std::string& PathName() const { return m_pathName; }
    // The file name of the path, "Untitled" for a document never saved or opened.
    std::string Title() const;

    // Settings, read by the editor, the preview and the exports and edited by the settings
    // sheet; none of them is an undo step. Each owner's group is handed on whole.
    CurveSettings curveSettings;
    SolidSettings solidSettings;
    PovOptions povOptions;

    // The preview toolbar's Flip Normals: turns the solids' facing about and rebuilds them.
    void ToggleFlipNormals();
    // The settings sheet has written its values back: the views take them, and a value that
    // differs from the last commit's starts a new revision.
    void CommitSettings();

    static constexpr const char* kMagic = "VORLANV1.2";
    static constexpr const char* kMagicV10 = "VORLANV1.0";

    // The undo history: a checkpoint of the curve as it is now, and going back and forth
    // over the checkpoints. Undo and Redo return whether a state was restored; both update
    // the views either way. New, Open and a recovered document each start a history of
    // their own; the depth (Levels, SetLevels) is a setting.
    void TakeCheckpoint();
    bool Undo();
    bool Redo();

private:
    std::size_t SnapshotSizeHint() const;
    void RestoreSnapshot(const Snapshot& snapshot);
    void StartHistory();
    void Store(Archive& archive) const;
    bool TakeContents(std::span<const unsigned char> bytes, const std::string& path, bool modified);
    void Commit();
    void CheckpointCurve();
    CNode* AppendNode(Point point, std::int32_t mark);
    void Unlink(CNode* node);
    void ReadNodes(Archive& archive, bool withMarks);
    void RestoreInvariants();
    void ReadProfile();
    void WriteProfile();
    struct SettingsCopy {
        CurveSettings curve;
        SolidSettings solid;
        PovOptions pov;
        friend bool operator==(const SettingsCopy&, const SettingsCopy&) = default;
    };
    SettingsCopy CurrentSettings() const { return {curveSettings, solidSettings, povOptions}; }
    void MarkCommit(DocumentPart part);
    void MarkReplaced(DocumentPart how);
    void TellObservers();

    Profile& m_profile;
    Prompt& m_prompt;
    std::function<std::uint64_t()> m_memoryReach;
    DocumentViews* m_views;
    DocumentObservers m_observers;
    // As the observers last heard: a change of either is told as a change of the file.
    bool m_toldModified = false;
    std::string m_toldPath;
    // The settings as of the last revision.
    SettingsCopy m_committedSettings;

    std::int32_t m_count = 0;
    std::int32_t m_closed = 0;
    CNode* m_last = nullptr;
    CNode* m_current = nullptr;
    CNode* m_first = nullptr;
    const DraggedCurve* m_drag = nullptr;

    bool m_modified = false;
    std::string m_pathName;
    std::string_view m_loadedVersion = "1.2";
};
