// Several selected nodes moved together: the record keeps, per member, the node, the position
// it will get and where its feedback marker was last drawn. Drags change only the record; the
// release writes it into the nodes as one edit.
#pragma once

#include "core/model/Node.h"
#include "core/model/Point.h"

#include <span>
#include <vector>

class CVorlanEditorDoc;

struct GroupEntry {
    Point drawn{-5, -5};
    Point position; // the new position
    CNode* node = nullptr;
};

class GroupRecord {
public:
    int Count() const { return static_cast<int>(m_entries.size()); }
    std::span<const GroupEntry> Entries() const { return m_entries; }

    // Records the selected nodes from `first` on, in chain order.
    void BuildGroupRecord(CNode* first);
    void DiscardGroupRecord() { m_entries.clear(); }
    // A member moved outside the group's own gestures takes its node's new position.
    void FollowNode(const CNode& node);
    void OffsetGroup(int dx, int dy);
    // The members' positions become those of their nodes, after the nodes were moved
    // without the record.
    void FollowNodes();
    // A half turn per 200 units of dx, clockwise on the screen for dx > 0.
    void RotateGroup(Point centre, int dx, int dy);
    // The factor 1 + 0.02 × dx in single precision.
    void ScaleGroup(Point centre, int dx, int dy);
    // Needs a group.
    Point GroupCentroid() const;
    // Writes the positions into the nodes (negatives as 0) and commits the edit; updating
    // the views is the caller's.
    void ApplyGroupRecord(CVorlanEditorDoc& doc);
    // Reflects about the centroid, applies, and updates the views: always one edit.
    void MirrorGroup(CVorlanEditorDoc& doc, bool horizontal);

private:
    std::vector<GroupEntry> m_entries;
};
